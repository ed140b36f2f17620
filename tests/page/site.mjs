// Serves the built site on a free localhost port with python3 -m http.server, as scripts/web
// does, and starts Debian's Chromium through playwright-core (never a downloaded browser).
import { spawn } from 'node:child_process';
import { chromium } from 'playwright-core';

export const chromiumPath = '/usr/bin/chromium';

export async function serve(siteDir) {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', siteDir], {
        stdio: ['ignore', 'pipe', 'ignore'],
    });
    const port = await new Promise((resolve, reject) => {
        let seen = '';
        server.stdout.on('data', (chunk) => {
            seen += chunk;
            const found = /port (\d+)/.exec(seen);
            if (found) resolve(Number(found[1]));
        });
        server.on('exit', (code) => reject(new Error(`http.server ended with ${code}`)));
    });
    const stopped = new Promise((resolve) => server.on('exit', resolve));
    return {
        url: `http://127.0.0.1:${port}/`,
        origin: `http://127.0.0.1:${port}`,
        async stop() {
            server.kill();
            await stopped;
        },
    };
}

const options = { executablePath: chromiumPath, args: ['--no-sandbox'] };

export function launch() {
    return chromium.launch(options);
}

// A browser with an ordinary profile in `profileDir`, where it would install web apps.
export function launchPersistent(profileDir) {
    return chromium.launchPersistentContext(profileDir, { ...options, locale: 'nl-NL' });
}
