// A private X server for the engines that need a real window (Firefox reports no focus when
// headless under automation, so keys would never press a button). Xvfb picks a free display
// itself and names it on the file descriptor given, so parallel tests never collide.
import { spawn } from 'node:child_process';

export async function startXvfb() {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
        stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    const display = await new Promise((resolve, reject) => {
        let seen = '';
        server.stdio[3].on('data', (chunk) => {
            seen += chunk;
            if (seen.includes('\n')) resolve(`:${seen.trim()}`);
        });
        server.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    });
    const stopped = new Promise((resolve) => server.on('exit', resolve));
    return {
        display,
        async stop() {
            server.kill();
            await stopped;
        },
    };
}
