// The worker on its own: caches lost in full or in part, which requests it answers and with
// what, offline and from a host that redirects.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { describe, test } from 'node:test';
import { freePort } from './site.mjs';
import { A, B, Host, hashedFile, kept, ringoloCaches, settle, visit, visitor } from './delivery.mjs';

// Deletes from the page's cache every file whose address `lose` matches.
const loseFiles = (page, lose) =>
    page.evaluate(async (lose) => {
        const name = (await caches.keys()).find((n) => n.startsWith('ringolo '));
        const cache = await caches.open(name);
        const gone = (await cache.keys()).filter((r) => new RegExp(lose).test(r.url));
        await Promise.all(gone.map((r) => cache.delete(r)));
        return gone.length;
    }, lose);

describe('the worker', () => {
    const losses = [
        { name: 'a lost cache', lose: '.', lost: kept(A).length },
        { name: 'a cache that lost its module alone', lose: '\\.wasm$', lost: 1 },
    ];
    for (const loss of losses)
        test(`${loss.name} is filled again on the next visit`, async (t) => {
            const host = await Host.open(t);
            const context = await visitor(t);
            host.deploy(A);
            await visit(context, host.url);
            const page = await context.context.newPage();
            await page.goto(host.url);
            assert.equal(await loseFiles(page, loss.lose), loss.lost);
            await page.close();
            assert.equal(await visit(context, host.url), 'A');
            const check = await context.context.newPage();
            await check.goto(host.url);
            assert.deepEqual(Object.values(await ringoloCaches(check)), [kept(A).length]);
            await check.close();
            await host.stop();
            assert.equal(await visit(context, host.url), 'A', 'offline');
        });

    test('the first visit\'s page is in the worker\'s hands without a reload', async (t) => {
        const host = await Host.open(t);
        const context = await visitor(t);
        host.deploy(A);
        const page = await context.context.newPage();
        await page.goto(host.url);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10_000 });
        await settle(page);
        await host.stop();
        // Offline, the same page still fetches what it has not yet asked for.
        const script = hashedFile(A, /^page(\.[0-9a-f]+)?\.js$/);
        assert.equal(await page.evaluate(async (url) => (await fetch(url, { cache: 'no-store' })).status, script), 200);
    });

    test('only a navigation to the page\'s address is answered with the page', async (t) => {
        const host = await Host.open(t);
        const context = await visitor(t);
        host.deploy(A);
        await visit(context, host.url);
        host.deploy(B());
        const page = await context.context.newPage();
        await page.goto(host.url);
        // Asked for by a script, index.html is the server's, whatever the worker keeps.
        const fetched = await page.evaluate(async () => (await fetch('index.html', { cache: 'no-store' })).text());
        assert.equal(fetched, fs.readFileSync(path.join(B().dir, 'index.html'), 'utf8'));
        // A navigation to another address in the page's folder is the server's answer too.
        const other = await page.goto(`${host.url}nothing.html`);
        assert.equal(other.status(), 404);
        await page.close();
    });

    test('offline, the page under a query and a shared address, and a file asked with a query', async (t) => {
        const host = await Host.open(t);
        const context = await visitor(t);
        host.deploy(A);
        await visit(context, host.url);
        await host.stop();
        const page = await context.context.newPage();
        await page.goto(`${host.url}index.html?from=a-link#stroom=2&led=2&voeding=12`);
        await page.waitForFunction(() => document.getElementById('Text5').value === '5,6', null, { timeout: 10_000 });
        assert.deepEqual(await Promise.all(['Text1', 'Text2', 'Text3'].map((id) => page.inputValue(`#${id}`))), ['2', '2', '12']);
        const script = hashedFile(A, /^page(\.[0-9a-f]+)?\.js$/);
        assert.equal(await page.evaluate(async (url) => (await fetch(`${url}?v=2`)).status, script), 200);
        await page.close();
    });

    test('a host that redirects the folder to its index.html: the page opens offline', async (t) => {
        const host = await Host.open(t);
        host.deploy(A);
        // In front of the host: the folder's address redirects; with the host gone, nothing answers.
        const port = await freePort();
        const proxy = http.createServer((req, res) => {
            if (req.url === '/') {
                res.writeHead(302, { Location: '/index.html', 'Cache-Control': 'no-cache' });
                return res.end();
            }
            const upstream = http.request({ host: '127.0.0.1', port: host.port, path: req.url, method: req.method, headers: req.headers }, (up) => {
                res.writeHead(up.statusCode, up.headers);
                up.pipe(res);
            });
            upstream.on('error', () => res.destroy());
            req.pipe(upstream);
        });
        await new Promise((r) => proxy.listen(port, '127.0.0.1', r));
        t.after(() => new Promise((r) => proxy.close(r) && proxy.closeAllConnections()));
        const url = `http://127.0.0.1:${port}/`;
        const context = await visitor(t);
        assert.equal(await visit(context, url), 'A');
        await host.stop();
        assert.equal(await visit(context, url), 'A', 'offline');
    });
});
