// A release that changes the worker alone, installed while the origin's storage is nearly full
// (DevTools' quota override): the install fails, takes only what it wrote with it, and the
// running release keeps serving, offline too, until there is room.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { A, Host, kept, ringoloCaches, settle, visit, visitor, workerOnly } from './delivery.mjs';

// Release A, visited once and open in a tab; `room`: what the origin may store beyond what it
// holds now (DevTools' quota override, lifted by `unlimit`).
async function runningA(t) {
    const host = await Host.open(t);
    const context = await visitor(t);
    host.deploy(A);
    assert.equal(await visit(context, host.url), 'A');
    const page = await context.context.newPage();
    await page.goto(host.url);
    const cdp = await context.context.newCDPSession(page);
    const origin = new URL(host.url).origin;
    const limit = async (room) => {
        const { usage } = await page.evaluate(() => navigator.storage.estimate());
        await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: usage + room });
    };
    const unlimit = () => cdp.send('Storage.overrideQuotaForOrigin', { origin });
    return { host, context, page, limit, unlimit };
}

test('a worker-only release under a small quota leaves the running release whole', async (t) => {
    const { host, context, page, limit, unlimit } = await runningA(t);
    const running = await ringoloCaches(page);
    assert.deepEqual(Object.values(running), [kept(A).length]);

    // Room for a few kilobytes more than the origin holds now: never a second release.
    await limit(16_384);
    host.deploy(workerOnly(), { only: ['sw.js'] });
    await settle(page);
    // However long the install takes on a busy machine: until it has ended, one way or the other.
    const after = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        for (let i = 0; i < 600 && registration.installing; i++) await new Promise((r) => setTimeout(r, 50));
        return { waiting: registration.waiting !== null, installing: registration.installing !== null };
    });
    assert.deepEqual(after, { waiting: false, installing: false }, 'the install failed');
    assert.deepEqual(await ringoloCaches(page), running, 'only the running release\'s cache, whole');

    await host.stop();
    assert.equal(await visit(context, host.url), 'A', 'offline');
    await host.start();

    // With room again the new worker arrives, and its release replaces the old.
    await unlimit();
    await page.reload();
    await settle(page);
    await visit(context, host.url);
    const now = await ringoloCaches(page);
    assert.equal(Object.keys(now).length, 1);
    assert.notDeepEqual(Object.keys(now), Object.keys(running), 'the new worker\'s cache');
    assert.deepEqual(Object.values(now), [kept(A).length]);
});

test('a refill that finds no room leaves what the cache still holds', async (t) => {
    const { page, limit } = await runningA(t);
    // The module goes from the cache, and then there is no room to put it back.
    await page.evaluate(async () => {
        const cache = await caches.open((await caches.keys()).find((n) => n.startsWith('ringolo ')));
        await Promise.all((await cache.keys()).filter((r) => /\.wasm$/.test(r.url)).map((r) => cache.delete(r)));
    });
    await limit(0);
    await page.reload();
    await page.waitForSelector('html[data-shown]');
    await settle(page);
    await sleep(500);
    assert.deepEqual(Object.values(await ringoloCaches(page)), [kept(A).length - 1]);
});
