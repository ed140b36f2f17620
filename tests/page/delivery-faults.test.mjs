// A release broken on the host during the install: the one before it keeps serving.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { A, B, Host, arrives, hashedFile, visit, visitor } from './delivery.mjs';

describe('a broken release during the install', () => {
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
            host.deploy(B());
            const file = fault.file(B());
            host.answer(file, fault.content(fs.readFileSync(path.join(B().dir, file))));
            for (let i = 0; i < 3; i++) assert.equal(await visit(context, host.url), 'A');
            await context.restart();
            assert.equal(await visit(context, host.url), 'A', 'after a browser restart');
            await host.stop();
            assert.equal(await visit(context, host.url), 'A', 'offline');
            await host.start();
            host.deploy(B());
            await arrives(context, host.url, 'B');
        });

});
