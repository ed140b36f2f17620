// The page's policy in every engine: Trusted Types hold (no text becomes markup or a script's
// address), and the page works under them, its worker included.
import assert from 'node:assert/strict';

export const cases = [
    {
        name: 'Trusted Types hold, and the worker still registers through the page\'s one policy',
        async run(page) {
            await page.waitFor(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated');
            const before = page.problems.length;
            const refused = await page.evaluate(() =>
                ['markup', 'a script\'s address'].map((sink) => {
                    try {
                        if (sink === 'markup') document.body.insertAdjacentHTML('beforeend', '<i id="Injected"></i>');
                        else document.createElement('script').src = 'data:text/javascript,0';
                        return 'taken';
                    } catch (error) {
                        return error.name;
                    }
                }));
            assert.deepEqual(refused, ['TypeError', 'TypeError']);
            // No other policy can be made.
            assert.equal(await page.evaluate(() => {
                try {
                    trustedTypes.createPolicy('another', { createHTML: (s) => s });
                    return 'made';
                } catch (error) {
                    return error.name;
                }
            }), 'TypeError');
            // What the engines report of the refusals above, and only that, is expected; Firefox
            // reports a moment later.
            await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
            const reported = page.problems.splice(before);
            assert.ok(reported.every((p) => /trusted|sink|policy/i.test(p)), reported.join('\n'));
        },
    },
];
