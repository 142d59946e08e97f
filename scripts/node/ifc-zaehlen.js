// Opens one IFC file with web-ifc; prints the count of each entity type and how many products
// carry streamed geometry with at least one vertex.
const fs = require('fs');
const WebIFC = require('web-ifc');

(async () => {
    const api = new WebIFC.IfcAPI();
    await api.Init();
    const modell = api.OpenModel(new Uint8Array(fs.readFileSync(process.argv[2])));
    const typen = ['IFCPROJECT', 'IFCBUILDINGSTOREY', 'IFCWALL', 'IFCWALLSTANDARDCASE', 'IFCOPENINGELEMENT',
                   'IFCDOOR', 'IFCWINDOW', 'IFCSTAIR', 'IFCROOF', 'IFCSLAB', 'IFCSPACE',
                   'IFCRELCONTAINEDINSPATIALSTRUCTURE', 'IFCRELAGGREGATES', 'IFCMATERIALLAYERSETUSAGE'];
    const teile = typen.map((t) => `${t}=${api.GetLineIDsWithType(modell, WebIFC[t]).size()}`);
    let mitGeometrie = 0;
    api.StreamAllMeshes(modell, (mesh) => {
        let ecken = 0;
        for (let i = 0; i < mesh.geometries.size(); ++i) {
            const g = api.GetGeometry(modell, mesh.geometries.get(i).geometryExpressID);
            ecken += g.GetVertexDataSize();
        }
        if (ecken > 0) ++mitGeometrie;
    });
    teile.push(`geometrie=${mitGeometrie}`);
    console.log(teile.join(' '));
    api.CloseModel(modell);
})().catch((e) => {
    console.log(String(e));
    process.exit(2);
});
