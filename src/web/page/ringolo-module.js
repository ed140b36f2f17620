// ringolo.wasm as the page (and the parity test) uses it: the C interface of src/web/RingoloWeb.h
// behind plain JavaScript calls. No generated runtime.

// The WASI functions the module needs: none. Its build keeps printf and the file calls out, so
// this is the whole stub; a build that imported anything would fail to instantiate right here.
export const wasiImports = Object.freeze({});

export class RingoloModule {
    // `source`: the module's bytes, or a fetch() Response (or its promise) to compile while it
    // downloads.
    static async load(source) {
        const { instance } =
            source instanceof ArrayBuffer || ArrayBuffer.isView(source)
                ? await WebAssembly.instantiate(source, wasiImports)
                : await WebAssembly.instantiateStreaming(source, wasiImports);
        instance.exports._initialize();
        return new RingoloModule(instance.exports);
    }

    constructor(exports) {
        this.exports = exports;
        this.encoder = new TextEncoder();
        this.decoder = new TextDecoder();
    }

    // The decimal separator of every later call, "," or ".".
    setSeparator(separator) {
        this.exports.ringolo_set_separator(this.write([separator])[0]);
    }

    format(value) {
        return this.read(this.exports.ringolo_format(value));
    }

    // The three box texts: current, LED voltage, supply voltage. See RingoloWeb.h for the answer.
    click(texts) {
        return this.read(this.exports.ringolo_click(...this.write(texts)));
    }

    // 0xRRGGBB of the tolerance ring now -> {ring, stripe, caption} after the click.
    tolerance(ring) {
        return this.read(this.exports.ringolo_tolerance(ring));
    }

    // Four 0xRRGGBB rings -> "groen, blauw, bruin, goud".
    describe(rings) {
        return this.read(this.exports.ringolo_describe(...rings));
    }

    // Writes the texts one after another into the input buffer; returns their byte lengths.
    write(texts) {
        let at = this.exports.ringolo_in();
        const end = at + this.exports.ringolo_in_capacity();
        // A fresh view each time: the module's memory may have grown since the last call.
        const memory = new Uint8Array(this.exports.memory.buffer);
        return texts.map((text) => {
            const { written } = this.encoder.encodeInto(text, memory.subarray(at, end));
            at += written;
            return written;
        });
    }

    read(length) {
        const start = this.exports.ringolo_out();
        const bytes = new Uint8Array(this.exports.memory.buffer, start, length);
        return JSON.parse(this.decoder.decode(bytes));
    }
}
