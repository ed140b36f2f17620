// Runs every case of the native oracle through ringolo.wasm, loaded as the page loads it, and
// fails on the first answers that differ.
// Usage: node parity.mjs ringolo.wasm ringolo_parity_oracle CASES_FILE CORPUS_FOLDER
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { isDeepStrictEqual } from 'node:util';
import { RingoloModule } from '../../src/web/page/ringolo-module.js';

const [wasmPath, oracle, casesPath, corpusPath] = process.argv.slice(2);
const ringolo = await RingoloModule.load(readFileSync(wasmPath));
const records = execFileSync(oracle, [casesPath, corpusPath], { maxBuffer: 64 << 20 })
    .toString()
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => JSON.parse(line));

const bytes = (hex) => Uint8Array.from(hex.match(/../g) ?? [], (pair) => parseInt(pair, 16));
const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
function asText(hex) {
    try {
        return strictUtf8.decode(bytes(hex));
    } catch {
        return null;
    }
}

// Texts the page could type go through the page's own calls; corpus bytes that are no UTF-8
// are placed into the module's input as they are.
function click(texts) {
    const typed = texts.map(asText);
    if (typed.every((text) => text !== null))
        return ringolo.click(typed);
    const lengths = texts.map(bytes).map((b) => b.length);
    new Uint8Array(ringolo.exports.memory.buffer, ringolo.exports.ringolo_in()).set(
        new Uint8Array(texts.flatMap((hex) => [...bytes(hex)])));
    return ringolo.read(ringolo.exports.ringolo_click(...lengths));
}

// An edit as the page calls it: texts and positions in UTF-16 units, lone halves included.
const units = (hex) => String.fromCharCode(...(hex.match(/..../g) ?? []).map((four) => parseInt(four, 16)));
const hexOfUnits = (text) => [...Array(text.length).keys()]
    .map((i) => text.charCodeAt(i).toString(16).padStart(4, '0')).join('');
function edit(r) {
    const answer = ringolo.edit(units(r.before), r.from, r.to, units(r.inserted), r.limit);
    return { text: hexOfUnits(answer.text), caret: answer.caret };
}

const calls = {
    edit,
    click: (r) => (ringolo.setSeparator(asText(r.separator)), click(r.texts)),
    format: (r) => {
        ringolo.setSeparator(asText(r.separator));
        const view = new DataView(new ArrayBuffer(8));
        view.setBigUint64(0, BigInt('0x' + r.bits));
        return ringolo.format(view.getFloat64(0));
    },
    more: (r) => {
        ringolo.setSeparator(asText(r.separator));
        return ringolo.read(ringolo.exports.ringolo_more(...ringolo.write(r.texts.map(asText)), r.tolerance));
    },
    tolerance: (r) => ringolo.tolerance(r.ring),
    describe: (r) => ringolo.describe(r.rings),
};

const differences = [];
for (const record of records) {
    const got = calls[record.call](record);
    if (!isDeepStrictEqual(got, record.expect))
        differences.push({ ...record, got });
}
const counts = Object.entries(
    records.reduce((n, r) => ({ ...n, [r.call]: (n[r.call] ?? 0) + 1 }), {}));
console.log(`${records.length} cases (${counts.map(([c, n]) => `${n} ${c}`).join(', ')}), ` +
            `${differences.length} differ`);
// The texts as typed, where they are UTF-8, so a difference reads without decoding hex.
for (const d of differences.slice(0, 10))
    console.log(JSON.stringify({ typed: d.texts?.map(asText), before: d.before && units(d.before),
                                 inserted: d.inserted && units(d.inserted), ...d }));
process.exit(differences.length === 0 && records.length > 0 ? 0 : 1);
