// A deploy caught half-way: the old release keeps serving until the rest is there.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { A, B, Host, arrives, visit, visitor } from './delivery.mjs';

describe('a half-done deploy', () => {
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
            host.deploy(B(), { only: deploy.only });
            for (let i = 0; i < 3; i++) assert.equal(await visit(context, host.url), 'A');
            host.deploy(B());
            await arrives(context, host.url, 'B');
        });

});
