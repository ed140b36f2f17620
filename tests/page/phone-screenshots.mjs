// Writes PNGs of the flowing layout on a phone (Chromium's emulation of a 360 × 740 screen at a
// device pixel ratio of 2): upright as a whole page, on its side as the screen shows it, in the
// dark scheme, with a refused row and its message, and with the "Meer" panel open; beside them
// (in OUTPUT-DIR's parent, as web-panel.png) the window layout with its panel open.
// Usage: node tests/page/phone-screenshots.mjs SITE-DIR OUTPUT-DIR   (scripts/screenshot-phone)
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumPath, serve } from './site.mjs';

const [siteDir, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const server = await serve(siteDir);
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 2, locale: 'nl-NL' };
const shots = [
    { file: 'portrait.png', viewport: { width: 360, height: 740 }, fullPage: true },
    { file: 'landscape.png', viewport: { width: 740, height: 360 } },
    { file: 'dark.png', viewport: { width: 360, height: 740 }, colorScheme: 'dark', fullPage: true },
    { file: 'message.png', viewport: { width: 360, height: 740 }, refuse: true },
    // Scrolled to the panel, three LEDs in E96.
    { file: 'panel.png', viewport: { width: 360, height: 740 }, panel: true },
    { file: '../web-panel.png', viewport: { width: 839, height: 369 }, panel: true, desktop: true },
];
try {
    for (const shot of shots) {
        const device = shot.desktop ? { locale: 'nl-NL' } : phone;
        const context = await browser.newContext({ ...device, viewport: shot.viewport, colorScheme: shot.colorScheme ?? 'light' });
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForSelector('html[data-shown]');
        if (shot.refuse) {
            await page.locator('#Text2').fill('12');
            await page.locator('#Command1').tap();
            await page.waitForSelector('#Message[open]');
        }
        if (shot.panel) {
            await page.locator('#More')[shot.desktop ? 'click' : 'tap']();
            await page.locator('#Series').selectOption('E96');
            await page.locator('#LedCount').fill('3');
            await page.locator('#Text1').focus();
            await page.evaluate(() => document.activeElement.blur());
            if (!shot.desktop) await page.evaluate(() => document.getElementById('More').scrollIntoView({ block: 'start' }));
            await page.waitForTimeout(600); // the tap's highlight fades
        }
        await page.screenshot({ path: path.join(outDir, shot.file), fullPage: shot.fullPage ?? false });
        await context.close();
    }
} finally {
    await browser.close();
    await server.stop();
}
