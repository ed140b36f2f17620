// The project's own server (Caddy, deploy/Caddyfile) and the nginx configuration beside it send
// the page's headers, its build's compressed copies as they are, and refuse to be framed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import https from 'node:https';
import os from 'node:os';
import { deployDir, freePort, launch, serve, serveNginx } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
const policy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; require-trusted-types-for 'script'; trusted-types ringolo-worker; frame-ancestors 'none'";
const immutable = 'public, max-age=31536000, immutable';
const hsts = 'max-age=31536000';

// Over HTTPS, any certificate: the tests' own, for a name of their own.
function get(url, headers = {}, servername) {
    const client = url.startsWith('https:') ? https : http;
    const tls = client === https ? { rejectUnauthorized: false, servername } : {};
    return new Promise((resolve, reject) => {
        client.get(url, { headers, ...tls }, (response) => {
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
                assert.equal(headers['cross-origin-opener-policy'], 'same-origin', file);
                assert.equal(headers['strict-transport-security'], undefined, `${file}: never over plain HTTP`);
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

// The HTTPS example at the head of nginx-ringolo.conf, as written there but for its ports, its
// certificate (one of the test's own) and its folders.
function nginxExample(siteDir, ports, scratch) {
    const conf = fs.readFileSync(path.join(deployDir, 'nginx-ringolo.conf'), 'utf8');
    const example = conf.match(/^#   http \{\n([\s\S]*?)^#   \}\n/m)[1].replace(/^# {7}/gm, '').split('\n');
    const key = path.join(scratch, 'key.pem');
    const cert = path.join(scratch, 'cert.pem');
    execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256', '-nodes', '-days', '1',
        '-subj', '/CN=ringolo.example.org', '-addext', 'subjectAltName=DNS:ringolo.example.org', '-keyout', key, '-out', cert], { stdio: 'ignore' });
    const swaps = [
        [/listen \[::\]:\d+[^;]*;/, ''],
        [/listen 80;/, `listen 127.0.0.1:${ports.http};`],
        [/listen 443 /, `listen 127.0.0.1:${ports.https} `],
        [/ssl_certificate .*;/, `ssl_certificate ${cert};`],
        [/ssl_certificate_key .*;/, `ssl_certificate_key ${key};`],
        [/root .*;/, `root ${path.resolve(siteDir)};`],
        [/include .*;/, `include ${path.join(deployDir, 'nginx-ringolo.conf')};`],
    ];
    return example.map((line) => swaps.reduce((l, [from, to]) => l.replace(from, to), line));
}

describe('over HTTPS', () => {
    test('nginx, its example as written: the page with every header, HSTS too; plain HTTP redirected', async (t) => {
        const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-https-'));
        t.after(() => fs.rmSync(scratch, { recursive: true, force: true }));
        const ports = { http: await freePort(), https: await freePort() };
        const server = await serveNginx(siteDir, { port: ports.https, http: nginxExample(siteDir, ports, scratch) });
        t.after(() => server.stop());
        const secure = `https://127.0.0.1:${ports.https}/`;
        const page = await get(secure, {}, 'ringolo.example.org');
        assert.equal(page.status, 200);
        assert.deepEqual(page.body, fs.readFileSync(path.join(siteDir, 'index.html')));
        assert.equal(page.headers['strict-transport-security'], hsts);
        assert.equal(page.headers['cross-origin-opener-policy'], 'same-origin');
        assert.equal(page.headers['content-security-policy'], policy);
        assert.equal(page.headers.server, 'nginx', 'no version');
        // A folder without its slash: sent to it, on the address the browser used.
        const folder = await get(`${secure}fonts`, {}, 'ringolo.example.org');
        assert.equal(folder.status, 301);
        assert.equal(folder.headers.location, '/fonts/');
        const plain = await get(`http://127.0.0.1:${ports.http}/?stroom=2`);
        assert.equal(plain.status, 301);
        assert.equal(plain.headers.location, 'https://ringolo.example.org/?stroom=2');
        assert.equal(plain.headers.server, 'nginx', 'no version');
    });

    test('Caddy on its own certificate: the page with every header, HSTS too', async () => {
        const port = await freePort();
        const httpPort = await freePort();
        const server = await serve(siteDir, {
            port, address: `https://127.0.0.1:${port}`, options: `skip_install_trust\n\thttp_port ${httpPort}`,
        });
        try {
            // Caddy answers on the port before its local authority has issued the certificate.
            let page;
            for (let i = 0; !page; i++)
                page = await get(`https://127.0.0.1:${port}/`).catch(async (error) => {
                    if (i === 100) throw error;
                    await new Promise((r) => setTimeout(r, 100));
                });
            assert.equal(page.status, 200);
            assert.deepEqual(page.body, fs.readFileSync(path.join(siteDir, 'index.html')));
            assert.equal(page.headers['strict-transport-security'], hsts);
            assert.equal(page.headers['cross-origin-opener-policy'], 'same-origin');
            assert.equal(page.headers['content-security-policy'], policy);
        } finally {
            await server.stop();
        }
    });
});
