// The project's own server (Caddy, deploy/Caddyfile) and the nginx configuration beside it send
// the page's headers, its build's compressed copies as they are, and refuse to be framed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';
import { freePort, launch, serve, serveNginx } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
const policy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
const immutable = 'public, max-age=31536000, immutable';

function get(url, headers = {}) {
    return new Promise((resolve, reject) => {
        http.get(url, { headers }, (response) => {
            const chunks = [];
            response.on('data', (c) => chunks.push(c));
            response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        }).on('error', reject);
    });
}

const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b };

const pageFiles = fs
    .readdirSync(siteDir, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => path.relative(siteDir, path.join(e.parentPath ?? e.path, e.name)))
    .filter((f) => !/\.(br|gz)$/.test(f));
const named = ['index.html', 'sw.js', 'manifest.webmanifest'];
const types = {
    html: 'text/html', js: 'text/javascript|application/javascript', css: 'text/css', wasm: 'application/wasm',
    webmanifest: 'application/manifest\\+json', woff2: 'font/woff2', png: 'image/png', txt: 'text/plain',
};

// What a browser asks for, and what a client without compression asks for.
const encodings = [
    { accept: 'br, gzip, deflate', expect: 'br' },
    { accept: 'gzip', expect: 'gzip' },
    { accept: 'identity', expect: undefined },
];

for (const [name, start] of [['Caddy', serve], ['nginx', serveNginx]]) {
    describe(`${name} serves the site`, () => {
        let server;
        before(async () => (server = await start(siteDir)));
        after(() => server?.stop());

        test('every file with the page\'s headers, its type and its lifetime', async () => {
            assert.ok(pageFiles.length >= 12, pageFiles.join());
            for (const file of pageFiles) {
                const { status, headers } = await get(server.url + file);
                assert.equal(status, 200, file);
                assert.equal(headers['content-security-policy'], policy, file);
                assert.equal(headers['x-content-type-options'], 'nosniff', file);
                assert.equal(headers['referrer-policy'], 'no-referrer', file);
                assert.match(headers['content-type'], new RegExp(`^(${types[path.extname(file).slice(1)]})\\b`), file);
                const hashed = /\.[0-9a-f]{12}\.\w+$/.test(file);
                assert.equal(hashed, !named.includes(file) && !file.endsWith('.txt'), `${file}: hashed name`);
                assert.equal(headers['cache-control'], hashed ? immutable : 'no-cache', file);
            }
            const root = await get(server.url);
            assert.equal(root.headers['cache-control'], 'no-cache');
            assert.deepEqual(root.body, fs.readFileSync(path.join(siteDir, 'index.html')));
        });

        test('the build\'s compressed copies, as they are, with Vary', async () => {
            const compressed = pageFiles.filter((f) => fs.existsSync(path.join(siteDir, `${f}.br`)));
            assert.ok(compressed.some((f) => f.endsWith('.wasm')) && compressed.includes('index.html'), compressed.join());
            for (const file of compressed)
                for (const { accept, expect } of encodings) {
                    const { status, headers, body } = await get(server.url + file, { 'Accept-Encoding': accept });
                    assert.equal(status, 200, file);
                    assert.equal(headers['content-encoding'], expect, `${file} for ${accept}`);
                    assert.match(headers.vary ?? '', /Accept-Encoding/i, `${file} for ${accept}`);
                    const sent = { br: `${file}.br`, gzip: `${file}.gz` }[expect] ?? file;
                    assert.deepEqual(body, fs.readFileSync(path.join(siteDir, sent)), `${file} for ${accept}`);
                    assert.deepEqual(decode[expect](body), fs.readFileSync(path.join(siteDir, file)), file);
                }
        });

        test('an error answer carries the headers too, and is not kept', async () => {
            const { status, headers } = await get(server.url + 'ringolo.000000000000.wasm');
            assert.equal(status, 404);
            assert.equal(headers['content-security-policy'], policy);
            assert.equal(headers['x-content-type-options'], 'nosniff');
            // The file may be there after a deploy is done: a browser must not keep the error.
            assert.notEqual(headers['cache-control'], immutable);
            assert.ok([undefined, 'no-cache'].includes(headers['cache-control']), headers['cache-control']);
        });

        test('a page on another origin that frames the calculator gets nothing shown', async (t) => {
            // The framing page: another port is another origin.
            const port = await freePort();
            const framer = http.createServer((req, res) => {
                res.writeHead(200, { 'Content-Type': 'text/html' });
                res.end(`<!doctype html><title>framer</title><iframe id="f" src="${server.url}" width="500" height="450"></iframe>`);
            });
            await new Promise((r) => framer.listen(port, '127.0.0.1', r));
            t.after(() => new Promise((r) => framer.close(r) && framer.closeAllConnections()));
            const browser = await launch();
            t.after(() => browser.close());
            const page = await browser.newPage();
            const blocked = new Promise((resolve) =>
                page.on('console', (m) => /frame-ancestors/.test(m.text()) && resolve(m.text())),
            );
            await page.goto(`http://127.0.0.1:${port}/`);
            await blocked;
            const frame = page.frames().find((f) => f !== page.mainFrame());
            assert.equal(await frame.locator('#Form1').count(), 0);
        });
    });
}
