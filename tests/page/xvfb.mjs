// A private X server for the engines that need a real window (Firefox reports no focus when
// headless under automation, so keys would never press a button). Its display number is drawn
// (200-999; the shell's X tests draw from 1000 up): X servers left to pick the lowest free
// number at the same moment can take over each other's socket. A number that is taken makes
// Xvfb exit, and another is drawn. -noreset: a client connecting while the server resets after
// its last client left is refused.
import { spawn } from 'node:child_process';

function tryDisplay(number) {
    const server = spawn('Xvfb', [`:${number}`, '-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'], {
        stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    return new Promise((resolve) => {
        let seen = '';
        server.stdio[3].on('data', (chunk) => {
            seen += chunk;
            if (seen.includes('\n')) resolve(server);
        });
        server.on('exit', () => resolve(null));
    });
}

export async function startXvfb() {
    for (let attempt = 0; attempt < 20; ++attempt) {
        const number = 200 + Math.floor(Math.random() * 800);
        const server = await tryDisplay(number);
        if (!server) continue;
        const stopped = new Promise((resolve) => server.on('exit', resolve));
        return {
            display: `:${number}`,
            async stop() {
                server.kill();
                await stopped;
            },
        };
    }
    throw new Error('Xvfb found no free display');
}
