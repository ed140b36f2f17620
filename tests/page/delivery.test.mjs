// How releases reach a returning visitor, in Debian's Chromium with a persistent profile (the
// worker persists between visits), from the project's own server on a host folder that each
// case deploys into, part-deploys or breaks on purpose.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { freePort, launch, launchPersistent, serve } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
const pageSources = fileURLToPath(new URL('../../src/web/page/', import.meta.url));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-delivery-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

const filesUnder = (dir) =>
    fs.readdirSync(dir, { recursive: true, withFileTypes: true })
        .filter((e) => e.isFile())
        .map((e) => path.relative(dir, path.join(e.parentPath ?? e.path, e.name)));

const release = (name, dir) => ({ name, dir, files: filesUnder(dir) });

// Release B: the same page with its script, style and module changed (a comment, a custom
// section the module ignores), so every file that can differ does, as in a real release.
function buildReleaseB() {
    const sources = path.join(scratch, 'sources-b');
    fs.mkdirSync(sources);
    for (const file of fs.readdirSync(pageSources)) fs.copyFileSync(path.join(pageSources, file), path.join(sources, file));
    fs.appendFileSync(path.join(sources, 'page.js'), '// release B\n');
    fs.appendFileSync(path.join(sources, 'page.css'), '/* release B */\n');
    const wasm = fs.readFileSync(path.resolve(siteDir, '../ringolo.wasm'));
    const section = Buffer.from('\x09release-b', 'latin1');
    const wasmB = path.join(scratch, 'ringolo-b.wasm');
    fs.writeFileSync(wasmB, Buffer.concat([wasm, Buffer.from([0, section.length]), section]));
    const out = path.join(scratch, 'release-b');
    execFileSync(process.execPath, [path.join(pageSources, 'build-page.mjs'), wasmB, sources, out,
                                    path.resolve(siteDir, '../ringolo-controls.wasm')], { stdio: 'ignore' });
    return release('B', out);
}

const A = release('A', siteDir);
const B = buildReleaseB();

// A host folder served by Caddy on one port for the whole case, so the origin stays the same
// when the server is stopped (offline) and started again.
class Host {
    static async open(t) {
        const host = new Host(fs.mkdtempSync(path.join(scratch, 'host-')), await freePort());
        await host.start();
        t.after(() => host.stop());
        return host;
    }
    constructor(dir, port) {
        Object.assign(this, { dir, port, url: `http://127.0.0.1:${port}/` });
    }
    async start() {
        this.server = await serve(this.dir, { port: this.port });
    }
    async stop() {
        await this.server?.stop();
        this.server = null;
    }
    // Copies a release's files (all, or those named with their compressed copies) over what is
    // there, as an upload does; `time`: the files' timestamps (kept from an older build).
    deploy(rel, { only, under = '', time } = {}) {
        const names = only ? rel.files.filter((f) => only.some((o) => f === o || f.startsWith(`${o}.`) && /\.(br|gz)$/.test(f))) : rel.files;
        for (const file of names) {
            const to = path.join(this.dir, under, file);
            fs.mkdirSync(path.dirname(to), { recursive: true });
            fs.copyFileSync(path.join(rel.dir, file), to);
            if (time) fs.utimesSync(to, time, time);
        }
    }
    // Answers `file` of what is deployed with `content` (null: not at all), and drops its
    // compressed copies so that exactly this is sent.
    answer(file, content) {
        const at = path.join(this.dir, file);
        for (const copy of [`${at}.br`, `${at}.gz`]) fs.rmSync(copy, { force: true });
        if (content === null) fs.rmSync(at);
        else fs.writeFileSync(at, content);
    }
}

const hashedFile = (rel, pattern) => rel.files.find((f) => pattern.test(f) && !/\.(br|gz)$/.test(f));

async function settle(page) {
    // Lets the worker finish what this visit started (an update, an install, a refill).
    await page.evaluate(async () => {
        const pause = () => new Promise((r) => setTimeout(r, 50));
        let registration;
        for (let i = 0; i < 40 && !(registration = await navigator.serviceWorker.getRegistration()); i++) await pause();
        if (!registration) return;
        await registration.update().catch(() => {});
        for (let i = 0; i < 200 && (registration.installing || registration.waiting); i++) await pause();
        await pause();
    });
}

// One visit: the page must calculate, and show one release whole. Returns the release's name.
async function visit(browser, url) {
    const page = await browser.context.newPage();
    try {
        await page.goto(url);
        await page.waitForSelector('html[data-shown]', { timeout: 10_000 });
        for (const [id, text] of [['Text1', '2'], ['Text2', '2'], ['Text3', '12']]) await page.fill(`#${id}`, text);
        await page.locator('#Command1').click();
        assert.equal(await page.inputValue('#Text5'), '5,6', `${url}: calculated`);
        // Which release's script, style and module the page has: B's carry a mark, A's none.
        const marked = await page.evaluate(async () => {
            const wasm = performance.getEntriesByType('resource').find((e) => /\.wasm$/.test(new URL(e.name).pathname));
            const urls = [document.querySelector('script[src]').src, document.querySelector('link[rel=stylesheet]').href, wasm.name];
            const text = async (u) => new TextDecoder('latin1').decode(await (await fetch(u)).arrayBuffer());
            return Promise.all(urls.map(async (u) => /release[- ]B/i.test(await text(u))));
        });
        const shown = marked.every(Boolean) ? 'B' : marked.some(Boolean) ? 'a mix' : 'A';
        assert.notEqual(shown, 'a mix', `${url}: script, style, module of B: ${marked}`);
        await settle(page);
        return shown;
    } finally {
        await page.close();
    }
}

// A browser with a profile of its own; restart() closes it and starts it again on that profile.
async function visitor(t) {
    const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
    const browser = { context: await launchPersistent(profile) };
    browser.restart = async () => {
        await browser.context.close();
        browser.context = await launchPersistent(profile);
    };
    t.after(() => browser.context.close());
    return browser;
}

// The visits after a deploy until `expected` shows, at most two.
async function arrives(browser, url, expected) {
    const seen = [await visit(browser, url)];
    if (seen[0] !== expected) seen.push(await visit(browser, url));
    assert.equal(seen.at(-1), expected, `visits after the deploy showed ${seen.join(', ')}`);
}

test('the same sources build the same files, under the same names', () => {
    const again = path.join(scratch, 'again');
    execFileSync(process.execPath, [path.join(pageSources, 'build-page.mjs'), path.resolve(siteDir, '../ringolo.wasm'), pageSources, again], { stdio: 'ignore' });
    assert.deepEqual(filesUnder(again).sort(), [...A.files].sort());
    for (const file of A.files) assert.ok(fs.readFileSync(path.join(again, file)).equals(fs.readFileSync(path.join(siteDir, file))), file);
});

describe('a release reaches a returning visitor', () => {
    test('a plain release arrives by the second visit, and every visit calculates', async (t) => {
        const host = await Host.open(t);
        const context = await visitor(t);
        host.deploy(A);
        assert.equal(await visit(context, host.url), 'A');
        assert.equal(await visit(context, host.url), 'A');
        host.deploy(B);
        await arrives(context, host.url, 'B');
        assert.equal(await visit(context, host.url), 'B');
    });

    const faults = [
        { name: 'a module cut short', file: (rel) => hashedFile(rel, /^ringolo(\.[0-9a-f]+)?\.wasm$/), content: (bytes) => bytes.subarray(0, bytes.length >> 1) },
        { name: 'an HTML error page for the script', file: (rel) => hashedFile(rel, /^page(\.[0-9a-f]+)?\.js$/), content: () => '<!doctype html><title>Fout</title><h1>Er ging iets mis</h1>\n' },
        { name: 'a 404 for the style', file: (rel) => hashedFile(rel, /^ringolo(\.[0-9a-f]+)?\.css$/), content: () => null },
    ];
    for (const fault of faults)
        test(`${fault.name} during the install: the old release keeps working, online and off, and the fixed one arrives`, async (t) => {
            const host = await Host.open(t);
            const context = await visitor(t);
            host.deploy(A);
            assert.equal(await visit(context, host.url), 'A');
            host.deploy(B);
            const file = fault.file(B);
            host.answer(file, fault.content(fs.readFileSync(path.join(B.dir, file))));
            for (let i = 0; i < 3; i++) assert.equal(await visit(context, host.url), 'A');
            await context.restart();
            assert.equal(await visit(context, host.url), 'A', 'after a browser restart');
            await host.stop();
            assert.equal(await visit(context, host.url), 'A', 'offline');
            await host.start();
            host.deploy(B);
            await arrives(context, host.url, 'B');
        });

    const halfDone = [
        { name: 'the new worker alone', only: ['sw.js'] },
        { name: 'the new worker and HTML', only: ['sw.js', 'index.html'] },
    ];
    for (const deploy of halfDone)
        test(`a half-done deploy (${deploy.name}) keeps the old release until the rest is there`, async (t) => {
            const host = await Host.open(t);
            const context = await visitor(t);
            host.deploy(A);
            assert.equal(await visit(context, host.url), 'A');
            host.deploy(B, { only: deploy.only });
            for (let i = 0; i < 3; i++) assert.equal(await visit(context, host.url), 'A');
            host.deploy(B);
            await arrives(context, host.url, 'B');
        });

    test('a rollback to files with older timestamps arrives', async (t) => {
        const host = await Host.open(t);
        const context = await visitor(t);
        host.deploy(B);
        assert.equal(await visit(context, host.url), 'B');
        host.deploy(A, { time: new Date('2001-01-01T00:00:00Z') });
        await arrives(context, host.url, 'A');
    });

    test('a lost cache is filled again on the next visit', async (t) => {
        const host = await Host.open(t);
        const context = await visitor(t);
        host.deploy(A);
        await visit(context, host.url);
        const page = await context.context.newPage();
        await page.goto(host.url);
        const deleted = await page.evaluate(async () => {
            const names = (await caches.keys()).filter((n) => n.startsWith('ringolo '));
            await Promise.all(names.map((n) => caches.delete(n)));
            return names.length;
        });
        await page.close();
        assert.equal(deleted, 1);
        assert.equal(await visit(context, host.url), 'A');
        await host.stop();
        assert.equal(await visit(context, host.url), 'A', 'offline');
    });

    test('two copies in two folders and another app\'s cache on one origin all survive', async (t) => {
        const host = await Host.open(t);
        const context = await visitor(t);
        host.deploy(A, { under: 'one' });
        host.deploy(A, { under: 'two' });
        fs.writeFileSync(path.join(host.dir, 'other.html'), '<!doctype html><title>other</title>');
        const one = `${host.url}one/`;
        const two = `${host.url}two/`;
        assert.equal(await visit(context, one), 'A');
        assert.equal(await visit(context, two), 'A');
        const other = await context.context.newPage();
        await other.goto(`${host.url}other.html`);
        await other.evaluate(async () => (await caches.open('another-app')).put('/kept', new Response('kept')));
        host.deploy(B, { under: 'one' });
        await arrives(context, one, 'B');
        const names = await other.evaluate(async () => ({
            names: (await caches.keys()).sort(),
            kept: await (await caches.match('/kept'))?.text(),
        }));
        assert.equal(names.kept, 'kept');
        assert.deepEqual(names.names.map((n) => n.replace(/ [0-9a-f]{16}$/, '')), ['another-app', `ringolo ${one}`, `ringolo ${two}`]);
        await other.close();
        await host.stop();
        assert.equal(await visit(context, one), 'B', 'offline');
        assert.equal(await visit(context, two), 'A', 'offline');
    });

    test('a first visit moves each file once', async (t) => {
        const host = await Host.open(t);
        host.deploy(A);
        // A counting proxy in front of the server: what each path was answered, how often.
        const answered = [];
        const proxyPort = await freePort();
        const proxy = http.createServer((req, res) => {
            const upstream = http.request({ host: '127.0.0.1', port: host.port, path: req.url, method: req.method, headers: req.headers }, (up) => {
                answered.push([req.url, up.statusCode]);
                res.writeHead(up.statusCode, up.headers);
                up.pipe(res);
            });
            req.pipe(upstream);
        });
        await new Promise((r) => proxy.listen(proxyPort, '127.0.0.1', r));
        // The browser may still hold connections open: close them, not wait for them.
        t.after(() => new Promise((r) => proxy.close(r) && proxy.closeAllConnections()));
        const context = await visitor(t);
        assert.equal(await visit(context, `http://127.0.0.1:${proxyPort}/`), 'A');
        const bodies = answered.filter(([, status]) => status === 200).map(([url]) => url);
        const twice = bodies.filter((url, i) => bodies.indexOf(url) !== i);
        assert.deepEqual(twice, [], `moved more than once: ${twice.join(', ')}`);
        // The worker holds the whole release all the same.
        const page = await context.context.newPage();
        await page.goto(`http://127.0.0.1:${proxyPort}/`);
        const cached = await page.evaluate(async () => {
            const name = (await caches.keys()).find((n) => n.startsWith('ringolo '));
            return (await (await caches.open(name)).keys()).length;
        });
        assert.equal(cached, A.files.filter((f) => !/\.(br|gz|txt)$/.test(f) && f !== 'sw.js').length);
    });
});

describe('without its module the page says so and shows no result it did not calculate', () => {
    let server;
    let browser;
    before(async () => {
        server = await serve(siteDir);
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
        await server?.stop();
    });

    const wasm = hashedFile(A, /^ringolo(\.[0-9a-f]+)?\.wasm$/);
    const cases = [
        { name: 'a 404', route: (route) => route.fulfill({ status: 404, contentType: 'text/html', body: '<h1>Niet gevonden</h1>' }) },
        { name: 'broken bytes', route: (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: fs.readFileSync(path.join(siteDir, wasm)).subarray(0, 4096) }) },
        { name: 'a policy that blocks compiling it', html: (text) => text.replace(" 'wasm-unsafe-eval'", '') },
    ];
    const message = JSON.parse(execFileSync(process.execPath, ['-e', `
        import('${new URL('../../src/web/page/ringolo-module.js', import.meta.url)}').then(async ({ RingoloModule }) => {
            const m = await RingoloModule.load(require('fs').readFileSync(${JSON.stringify(path.resolve(siteDir, '../ringolo-controls.wasm'))}));
            console.log(JSON.stringify(m.read(m.exports.ringolo_controls()).moduleUnavailable));
        })`], { encoding: 'utf8' }));

    // In a comma language the build's texts are final at once; elsewhere the page waited for the
    // module to rewrite them, and must show itself all the same when it never comes.
    for (const c of cases) for (const locale of ['nl-NL', 'en-US'])
        test(`${c.name}, ${locale}`, async (t) => {
            const context = await browser.newContext({ locale, serviceWorkers: 'block' });
            t.after(() => context.close());
            if (c.route) await context.route(`**/${wasm}`, c.route);
            if (c.html)
                await context.route(server.url, async (route) => {
                    const response = await route.fetch();
                    await route.fulfill({ response, body: c.html(await response.text()) });
                });
            const page = await context.newPage();
            const errors = [];
            page.on('pageerror', (error) => errors.push(error.message));
            await page.goto(server.url);
            await page.waitForFunction(() => [...document.querySelectorAll('input[readonly]')].every((b) => b.value === ''));
            await page.waitForSelector('html[data-shown]');
            await page.fill('#Text1', '2');
            await page.locator('#Command1').click();
            await page.waitForSelector('#Message[open]');
            assert.equal(await page.textContent('#MessageText'), message);
            assert.match(message, /^De rekenmodule/);
            assert.deepEqual(await page.$$eval('input[readonly]', (boxes) => boxes.map((b) => b.value)), ['', '', '', '']);
            assert.deepEqual(errors, []);
        });
});
