// Every double of ringolo_number_oracle written by ringolo.wasm (loaded as the page loads it),
// and every text read by the web tree's number probe under Node's WASI, against the native
// rules' answers; fails on any that differ.
// Usage: node number-parity.mjs ringolo.wasm ringolo-number-probe.wasm ringolo_number_oracle
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { WASI } from 'node:wasi';
import { RingoloModule } from '../../src/web/page/ringolo-module.js';

const [wasmPath, probePath, oracle] = process.argv.slice(2);
const started = performance.now();

const ringolo = await RingoloModule.load(readFileSync(wasmPath));
if (!ringolo.setSeparator('.')) throw new Error('the module refuses "."');

const wasi = new WASI({ version: 'preview1', args: [], env: {} });
const { instance } = await WebAssembly.instantiate(readFileSync(probePath), wasi.getImportObject());
wasi.initialize(instance);
const probe = instance.exports;
const capacity = probe.probe_capacity();

const number = new DataView(new ArrayBuffer(8));
const valueOf = (bits) => (number.setBigUint64(0, BigInt('0x' + bits)), number.getFloat64(0));
const bitsOf = (view, at) => view.getBigUint64(at, true).toString(16).padStart(16, '0');

function format(bits) {
    return ringolo.format(valueOf(bits));
}

function parse(separator, hex) {
    const text = Buffer.from(hex, 'hex');
    if (text.length > capacity) throw new RangeError(`a text of ${text.length} bytes`);
    const at = probe.probe_buffer();
    new Uint8Array(probe.memory.buffer, at, text.length).set(text);
    if (probe.probe_parse(text.length, separator) === 0) return '-';
    return bitsOf(new DataView(probe.memory.buffer), at);
}

const counts = { F: 0, P: 0 };
const differences = [];
const child = spawn(oracle, [], { stdio: ['ignore', 'pipe', 'inherit'] });
const exited = new Promise((resolve) => child.on('close', resolve));
for await (const line of createInterface({ input: child.stdout, crlfDelay: Infinity })) {
    const fields = line.split(' ');
    const [kind] = fields;
    ++counts[kind];
    if (kind === 'F') {
        const got = format(fields[1]);
        if (got !== fields[2]) differences.push({ bits: fields[1], value: valueOf(fields[1]), native: fields[2], web: got });
    } else if (kind === 'P') {
        const got = parse(Number(fields[1]), fields[2]);
        if (got !== fields[3])
            differences.push({ text: Buffer.from(fields[2], 'hex').toString('latin1').slice(0, 80), separator: fields[1],
                               native: fields[3], web: got });
    } else {
        throw new Error(`not a case: ${line.slice(0, 80)}`);
    }
}
const status = await exited;
const seconds = ((performance.now() - started) / 1000).toFixed(1);
console.log(`${counts.F} doubles written, ${counts.P} texts read, ${differences.length} differ (${seconds} s)`);
for (const d of differences.slice(0, 20)) console.log(JSON.stringify(d));
process.exit(status === 0 && differences.length === 0 && counts.F >= 1e6 && counts.P >= 1e6 ? 0 : 1);
