// Reads the colour of pixels in a screenshot: 8-bit RGB or RGBA PNG, not interlaced, which is
// what every engine's screenshot is. Decoding in Node keeps it the same for every engine.
import zlib from 'node:zlib';

export function decodePng(png) {
    let offset = 8;
    let width, height, channels;
    const data = [];
    while (offset < png.length) {
        const length = png.readUInt32BE(offset);
        const type = png.toString('latin1', offset + 4, offset + 8);
        const body = png.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colourType, , , interlace] = body.subarray(8);
            if (depth !== 8 || interlace !== 0 || ![2, 6].includes(colourType))
                throw new Error(`PNG form not read: depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
            channels = colourType === 6 ? 4 : 3;
        } else if (type === 'IDAT') data.push(body);
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? pixels[y * stride + i - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = a;
            else if (filter === 2) predicted = b;
            else if (filter === 3) predicted = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c;
                const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            pixels[y * stride + i] = (line[i] + predicted) & 0xff;
        }
    }
    return {
        width,
        height,
        pixels,
        channels,
        colourAt(x, y) {
            const at = (y * width + x) * channels;
            return '#' + [0, 1, 2].map((k) => pixels[at + k].toString(16).padStart(2, '0')).join('').toUpperCase();
        },
    };
}
