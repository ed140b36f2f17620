// Debian's Chromium through playwright-core, headless; a fresh browser context per case.
// `settings`: minimumFontSize and defaultFontSize (Blink's own settings, as the browser's font
// settings give them), dark (the system's colour scheme). A `mobile` page is a phone's: touch,
// its device pixel ratio, and taps for clicks.
import { chromium } from 'playwright-core';

const playwrightKey = (key) => (key === ' ' ? 'Space' : key);

export async function start(locale, settings = {}) {
    const blink = Object.entries({ minimumFontSize: settings.minimumFontSize, defaultFontSize: settings.defaultFontSize })
        .filter(([, value]) => value)
        .map(([name, value]) => `${name}=${value}`);
    const args = ['--no-sandbox', ...(blink.length ? [`--blink-settings=${blink.join(',')}`] : [])];
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });
    return {
        async open({ viewport, mobile = false }) {
            const phone = mobile ? { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } : {};
            const context = await browser.newContext({
                locale: locale.locale, viewport, colorScheme: settings.dark ? 'dark' : 'light', ...phone,
            });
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
                // A tap's click follows its touch events a frame later.
                async mouseClick(x, y) {
                    if (!mobile) return page.mouse.click(x, y);
                    await page.touchscreen.tap(x, y);
                    await page.evaluate('new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))');
                },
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
                // In CSS pixels, as the cases measure.
                screenshot: () => page.screenshot({ scale: 'css' }),
                fullScreenshot: (file) => page.screenshot({ path: file, fullPage: true }),
                close: () => context.close(),
            };
        },
        close: () => browser.close(),
    };
}
