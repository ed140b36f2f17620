// Writes PNGs of the flowing layout on a phone (Chromium's emulation of a 360 × 740 screen at a
// device pixel ratio of 2): upright as a whole page, on its side as the screen shows it, in the
// dark scheme, and with a refused row and its message.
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
];
try {
    for (const shot of shots) {
        const context = await browser.newContext({ ...phone, viewport: shot.viewport, colorScheme: shot.colorScheme ?? 'light' });
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForSelector('html[data-shown]');
        if (shot.refuse) {
            await page.locator('#Text2').fill('12');
            await page.locator('#Command1').tap();
            await page.waitForSelector('#Message[open]');
        }
        await page.screenshot({ path: path.join(outDir, shot.file), fullPage: shot.fullPage ?? false });
        await context.close();
    }
} finally {
    await browser.close();
    await server.stop();
}
