// Validates one GLB file; prints the validator's issue counts and messages, exits 1 on any error.
const fs = require('fs');
const validator = require('gltf-validator');

const datei = process.argv[2];
validator.validateBytes(new Uint8Array(fs.readFileSync(datei)), {maxIssues: 100})
    .then((bericht) => {
        const i = bericht.issues;
        console.log(`errors=${i.numErrors} warnings=${i.numWarnings} infos=${i.numInfos}`);
        for (const m of i.messages) console.log(`${m.severity} ${m.code} ${m.pointer || ''} ${m.message}`);
        process.exit(i.numErrors === 0 ? 0 : 1);
    })
    .catch((e) => {
        console.log(String(e));
        process.exit(2);
    });
