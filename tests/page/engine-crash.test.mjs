// The WebKit harness tells a crash of the engine's web process, or of its driver, from a page's
// fault, and a case is run once more in a fresh browser after such a crash (or a hang of the
// browser), never after a fault of its own.
// The crash is made here as an assertion in the engine makes it: SIGABRT to its web processes.
// Usage: node --test engine-crash.test.mjs   (RINGOLO_SITE: the built site)
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { pastEngineCrash } from './driver.mjs';
import { start } from './engines/webkit.mjs';
import { descendants } from './processes.mjs';
import { serve } from './site.mjs';

// Every web process under the driver's browsers.
const webProcesses = (driverPid) => descendants(driverPid).filter((p) => p.name.startsWith('WebKitWebProces')).map((p) => p.pid);

let server;
let browser;
before(async () => {
    server = await serve(process.env.RINGOLO_SITE);
    browser = await start({ locale: 'nl-NL' });
});
after(async () => {
    await browser?.close();
    server?.stop();
});

// What goes wrong once the page is there, and in which attempts.
const killWebProcesses = (driverPid) => webProcesses(driverPid).forEach((pid) => process.kill(pid, 'SIGABRT'));
const cases = [
    { name: 'its web process crashes once: the case runs once more', fault: killWebProcesses, in: [1], attempts: 2 },
    {
        name: 'its web process hangs once: browser and driver go, and the case runs once more',
        fault: (driverPid) => webProcesses(driverPid).forEach((pid) => process.kill(pid, 'SIGSTOP')),
        in: [1],
        attempts: 2,
    },
    { name: 'the driver ends once: the case runs once more, with a fresh driver', fault: (driverPid) => process.kill(driverPid, 'SIGKILL'), in: [1], attempts: 2 },
    { name: 'a second crash fails the case', fault: killWebProcesses, in: [1, 2], attempts: 2, fails: (error) => error.engineCrashed === true },
    {
        name: 'a fault of the page is not taken for a crash',
        fault: () => {},
        page: () => {
            throw new Error("the page's own");
        },
        in: [1],
        attempts: 1,
        fails: (error) => !error.engineCrashed && /the page's own/.test(error.message),
    },
];

describe('a crash under a WebKit case', () => {
    for (const c of cases) {
        test(c.name, async (t) => {
            let attempts = 0;
            const run = pastEngineCrash(t, async () => {
                ++attempts;
                const page = await browser.open({ viewport: { width: 800, height: 600 } });
                try {
                    await page.goto(server.url);
                    assert.equal(await page.evaluate(() => document.title), 'Ringolo V1.1');
                    if (c.in.includes(attempts)) {
                        c.fault(browser.driverPid);
                        await page.evaluate(c.page ?? (() => 1));
                    }
                } finally {
                    // A crashed session may or may not be closed cleanly; what it says is the case's.
                    await page.close().catch((error) => assert.ok(error.engineCrashed, error.message));
                }
            });
            if (c.fails) await assert.rejects(run, c.fails);
            else await run;
            assert.equal(attempts, c.attempts);
        });
    }
});
