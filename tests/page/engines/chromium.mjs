// Debian's Chromium through playwright-core, headless; a fresh browser context per case.
import { chromium } from 'playwright-core';

const playwrightKey = (key) => (key === ' ' ? 'Space' : key);

export async function start(locale) {
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
    return {
        async open({ viewport }) {
            const context = await browser.newContext({ locale: locale.locale, viewport });
            const page = await context.newPage();
            const problems = [];
            page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
            page.on('pageerror', (error) => problems.push(error.message));
            return {
                problems,
                goto: (url) => page.goto(url),
                reload: () => page.reload(),
                // As an expression, so the page's policy, which rightly forbids eval, does not apply.
                evaluate: (fn, ...args) => page.evaluate(`(${fn})(...${JSON.stringify(args)})`),
                mouseClick: (x, y) => page.mouse.click(x, y),
                keyDown: (key) => page.keyboard.down(playwrightKey(key)),
                keyUp: (key) => page.keyboard.up(playwrightKey(key)),
                typeText: (text) => page.keyboard.type(text),
                insertText: (text) => page.keyboard.insertText(text),
                // What only DevTools can give: text dragged in from outside, an input method.
                async dropText(x, y, text) {
                    const cdp = await context.newCDPSession(page);
                    const data = { items: [{ mimeType: 'text/plain', data: text }], dragOperationsMask: 1 };
                    for (const type of ['dragEnter', 'dragOver', 'drop'])
                        await cdp.send('Input.dispatchDragEvent', { type, x, y, data });
                },
                async compose(text) {
                    const cdp = await context.newCDPSession(page);
                    for (let n = 1; n <= text.length; ++n)
                        await cdp.send('Input.imeSetComposition', { text: text.slice(0, n), selectionStart: n, selectionEnd: n });
                    await cdp.send('Input.insertText', { text });
                },
                screenshot: () => page.screenshot(),
                close: () => context.close(),
            };
        },
        close: () => browser.close(),
    };
}
