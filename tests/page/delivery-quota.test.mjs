// A release that changes the worker alone, installed while the origin's storage is nearly full
// (DevTools' quota override): the install fails, takes only what it wrote with it, and the
// running release keeps serving, offline too, until there is room.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { A, Host, kept, ringoloCaches, settle, visit, visitor, workerOnly } from './delivery.mjs';

test('a worker-only release under a small quota leaves the running release whole', async (t) => {
    const host = await Host.open(t);
    const context = await visitor(t);
    host.deploy(A);
    assert.equal(await visit(context, host.url), 'A');
    const page = await context.context.newPage();
    await page.goto(host.url);
    const running = await ringoloCaches(page);
    assert.deepEqual(Object.values(running), [kept(A).length]);

    // Room for a few kilobytes more than the origin holds now: never a second release.
    const cdp = await context.context.newCDPSession(page);
    const origin = new URL(host.url).origin;
    const { usage } = await page.evaluate(() => navigator.storage.estimate());
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: usage + 16_384 });
    host.deploy(workerOnly(), { only: ['sw.js'] });
    await settle(page);
    const after = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return { waiting: registration.waiting !== null, installing: registration.installing !== null };
    });
    assert.deepEqual(after, { waiting: false, installing: false }, 'the install failed');
    assert.deepEqual(await ringoloCaches(page), running, 'only the running release\'s cache, whole');

    await host.stop();
    assert.equal(await visit(context, host.url), 'A', 'offline');
    await host.start();

    // With room again the new worker arrives, and its release replaces the old.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await page.reload();
    await settle(page);
    await visit(context, host.url);
    const now = await ringoloCaches(page);
    assert.equal(Object.keys(now).length, 1);
    assert.notDeepEqual(Object.keys(now), Object.keys(running), 'the new worker\'s cache');
    assert.deepEqual(Object.values(now), [kept(A).length]);
});
