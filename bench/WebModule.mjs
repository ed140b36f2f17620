// ringolo.wasm under Node: one "Bereken" click as the page makes it (texts encoded into the
// module, its JSON answer parsed) and bare (the export alone, inputs already in place), against
// the native click; and the module's size as a server sends it.
// Also one keystroke through the edit rule, as the page asks for it, against the native one, and
// the "Meer" panel after the click (E12, one LED) beside the click, and against the native panel.
// Usage: node bench/WebModule.mjs path/to/ringolo.wasm NATIVE_CLICK_NS [REPETITIONS [NATIVE_EDIT_NS
//        [NATIVE_PANEL_NS]]]
// Prints rows of the table scripts/bench shows: figure, web, native, ratio.
import { readFileSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { RingoloModule } from '../src/web/page/ringolo-module.js';

const [wasmPath, nativeText, repetitionsText = '15', nativeEditText, nativePanelText] = process.argv.slice(2);
const native = Number(nativeText);
const bytes = readFileSync(wasmPath);
const ringolo = await RingoloModule.load(bytes);
const texts = ['20', '2,1', '12'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Nanoseconds per call: the median of repetitions of 0.1 s or more, after as long a warm-up.
function measure(click) {
    let calls = 1;
    for (let start = performance.now(); performance.now() - start < 100; calls *= 2)
        for (let i = 0; i < calls; ++i) click();
    const runs = [];
    for (let r = 0; r < Number(repetitionsText); ++r) {
        const start = process.hrtime.bigint();
        for (let i = 0; i < calls; ++i) click();
        runs.push(Number(process.hrtime.bigint() - start) / calls);
    }
    return median(runs);
}

const page = measure(() => ringolo.click(texts));
const lengths = ringolo.write(texts);
const bare = measure(() => ringolo.exports.ringolo_click(...lengths));

console.log('| web module | web | native | ratio |');
console.log('|---|---|---|---|');
const ns = (value) => `${value.toFixed(0)} ns`;
console.log(`| one click, page's calls under Node (median) | ${ns(page)} | ${ns(native)} | ` +
            `${(page / native).toFixed(2)} |`);
console.log(`| one click, bare export under Node (median) | ${ns(bare)} | ${ns(native)} | ` +
            `${(bare / native).toFixed(2)} |`);
if (nativeEditText !== undefined) {
    const nativeEdit = Number(nativeEditText);
    const edit = measure(() => ringolo.edit('123456', 6, 6, '8', 7));
    console.log(`| one keystroke, the page's edit call under Node (median) | ${ns(edit)} | ` +
                `${ns(nativeEdit)} | ${(edit / nativeEdit).toFixed(2)} |`);
}
// The panel: its five texts as the page will send them, and the export alone.
const panelTexts = [...texts, 'E12', '1'];
const panelPage = measure(() => ringolo.read(ringolo.exports.ringolo_more(...ringolo.write(panelTexts), 5)));
const panelLengths = ringolo.write(panelTexts);
const panelBare = measure(() => ringolo.exports.ringolo_more(...panelLengths, 5));
const nativePanel = Number(nativePanelText ?? NaN);
for (const [how, web] of [["page's calls", panelPage], ['bare export', panelBare]])
    console.log(`| the Meer panel, ${how} under Node (median) | ${ns(web)} | ${ns(nativePanel)} | ` +
                `${(web / nativePanel).toFixed(2)} |`);
console.log(`| the Meer panel beside a click in the module, page's calls; bare | ` +
            `${(panelPage / page).toFixed(2)}; ${(panelBare / bare).toFixed(2)} | | |`);
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
console.log(`| ringolo.wasm size: raw, gzip -9, brotli 11 | ${kib(bytes.length)}, ` +
            `${kib(gzipSync(bytes, { level: 9 }).length)}, ${kib(brotli.length)} | | |`);
console.log(`| ringolo.wasm imports | ${WebAssembly.Module.imports(new WebAssembly.Module(bytes)).length}` +
            ' | | |');
