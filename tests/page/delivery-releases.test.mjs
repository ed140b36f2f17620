// Releases as they reach a returning visitor: plain, rolled back, beside other copies and apps.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { describe, test } from 'node:test';
import { freePort } from './site.mjs';
import { A, B, Host, arrives, filesUnder, kept, pageSources, scratch, siteDir, visit, visitor } from './delivery.mjs';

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
        host.deploy(B());
        await arrives(context, host.url, 'B');
        assert.equal(await visit(context, host.url), 'B');
    });


    test('a rollback to files with older timestamps arrives', async (t) => {
        const host = await Host.open(t);
        const context = await visitor(t);
        host.deploy(B());
        assert.equal(await visit(context, host.url), 'B');
        host.deploy(A, { time: new Date('2001-01-01T00:00:00Z') });
        await arrives(context, host.url, 'A');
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
        host.deploy(B(), { under: 'one' });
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
        assert.equal(cached, kept(A).length);
    });
});
