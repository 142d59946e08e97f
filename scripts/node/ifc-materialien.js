// Opens one IFC file with web-ifc and follows every wall's material association to its layer set.
// Prints: waende=<walls> mitSchichtsatz=<walls whose association reaches an IfcMaterialLayerSet>
// then one line per wall: its name, the set's name and its layers as material:thickness.
const fs = require('fs');
const WebIFC = require('web-ifc');

(async () => {
    const api = new WebIFC.IfcAPI();
    await api.Init();
    const modell = api.OpenModel(new Uint8Array(fs.readFileSync(process.argv[2])));
    const ids = (typ) => {
        const v = api.GetLineIDsWithType(modell, typ);
        const liste = [];
        for (let i = 0; i < v.size(); ++i) liste.push(v.get(i));
        return liste;
    };
    const waende = [...ids(WebIFC.IFCWALL), ...ids(WebIFC.IFCWALLSTANDARDCASE)];
    const saetze = new Map(); // wall id -> layer set line
    for (const id of ids(WebIFC.IFCRELASSOCIATESMATERIAL)) {
        const rel = api.GetLine(modell, id);
        let material = api.GetLine(modell, rel.RelatingMaterial.value);
        if (material.type === WebIFC.IFCMATERIALLAYERSETUSAGE)
            material = api.GetLine(modell, material.ForLayerSet.value);
        if (material.type !== WebIFC.IFCMATERIALLAYERSET) continue;
        for (const o of rel.RelatedObjects) saetze.set(o.value, material);
    }
    const zeilen = [];
    let mit = 0;
    for (const id of waende) {
        const wand = api.GetLine(modell, id);
        const satz = saetze.get(id);
        if (!satz) {
            zeilen.push(`${wand.Name ? wand.Name.value : id}: -`);
            continue;
        }
        ++mit;
        const schichten = satz.MaterialLayers.map((r) => {
            const schicht = api.GetLine(modell, r.value);
            const material = api.GetLine(modell, schicht.Material.value);
            return `${material.Name.value}:${schicht.LayerThickness.value}`;
        });
        zeilen.push(`${wand.Name ? wand.Name.value : id}: ${satz.LayerSetName ? satz.LayerSetName.value : ''} ` +
                    schichten.join(','));
    }
    console.log(`waende=${waende.length} mitSchichtsatz=${mit}`);
    for (const z of zeilen) console.log(z);
    api.CloseModel(modell);
})().catch((e) => {
    console.log(String(e));
    process.exit(2);
});
