// The web edition's weight: the module's size at each step (raw, gzip -9, brotli 11, and what it
// imports), and a first visit to two sites, before and after, file by file as the project's own
// server (Caddy on deploy/Caddyfile) sent them to Debian's Chromium.
// Usage: node bench/WebWeight.mjs BEFORE-SITE AFTER-SITE [STEP=MODULE.wasm ...]
import fs from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launch, serve } from '../tests/page/site.mjs';
import { firstVisit, moved, total } from './first-visit.mjs';

const [beforeDir, afterDir, ...steps] = process.argv.slice(2);

if (steps.length > 0) {
    console.log('| module | raw | gzip -9 | brotli 11 | imports |');
    console.log('|---|---|---|---|---|');
    for (const step of steps) {
        const [name, file] = step.split('=');
        const bytes = fs.readFileSync(file);
        const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
        const imports = WebAssembly.Module.imports(new WebAssembly.Module(bytes)).length;
        console.log(`| ${name} | ${bytes.length} | ${gzipSync(bytes, { level: 9 }).length} | ${brotli.length} | ${imports} |`);
    }
    console.log();
}

const browser = await launch();
const visits = [];
for (const siteDir of [beforeDir, afterDir]) {
    const server = await serve(siteDir);
    visits.push(await firstVisit(browser, server, siteDir));
    await server.stop();
}
await browser.close();

// The same file under both releases: its name without the content hash.
const plain = (file) => file.replace(/\.[0-9a-f]{12}(\.\w+)$/, '$1');
const key = (t) => `${plain(t.file)} (${t.by})`;
const [before, after] = visits.map((list) => new Map(list.map((t) => [key(t), t])));
const cell = (t) => (t === undefined ? '' : `${t.encoded} / ${t.sent}`);
console.log('First visit, file by file (bytes: body as sent / with headers; 0: from the HTTP cache):');
console.log('| file (by) | before | after | after, raw |');
console.log('|---|---|---|---|');
for (const name of new Set([...before.keys(), ...after.keys()]))
    console.log(`| ${name} | ${cell(before.get(name))} | ${cell(after.get(name))} | ${after.get(name)?.raw ?? ''} |`);
const sums = visits.map((list) => `${total(moved(list), 'encoded')} / ${total(list, 'sent')}`);
console.log(`| all (bodies moved / every request with headers) | ${sums[0]} | ${sums[1]} | ${total(moved(visits[1]), 'raw')} |`);
