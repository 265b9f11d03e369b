// The page's copy of the console screen: the server's glyph table and changes applied, and
// the screen drawn into RGBA pixels exactly as the window draws it. Shared with the tests.
'use strict';
(function (root) {
  const COLUMNS = 80, TEXT_ROWS = 25, GRAPHICS_ROWS = 30, WIDTH = 640, PAGE_HEIGHT = 480;
  const CELL_W = 8, CELL_H = 16, CURSOR_FIRST = 13, CURSOR_LAST = 14, GRAPHICS_CURSOR = 15;
  const KIND_GLYPHS = 0, KIND_TEXT = 1, KIND_GRAPHICS = 2, WHOLE = 1, CURSOR_VISIBLE = 2;

  class TrafoScreen {
    constructor() {
      this.text = true;
      this.cursorVisible = false;
      this.cursorRow = 1;
      this.cursorColumn = 1;
      this.cells = new Uint8Array(COLUMNS * TEXT_ROWS * 2);
      this.pixels = new Uint8Array(WIDTH * PAGE_HEIGHT);
      this.glyphs = null;
      this.palette = null;
      this.haveScreen = false;
    }

    get ready() { return this.haveScreen && this.glyphs !== null; }
    get height() { return this.text ? TEXT_ROWS * CELL_H : PAGE_HEIGHT; }

    // One binary message of the server; false for one that is not well formed.
    apply(bytes) {
      if (bytes.length < 1) return false;
      if (bytes[0] === KIND_GLYPHS) {
        if (bytes.length !== 1 + 256 * CELL_H + 48) return false;
        this.glyphs = bytes.slice(1, 1 + 256 * CELL_H);
        this.palette = bytes.slice(1 + 256 * CELL_H);
        return true;
      }
      let at = 0;
      const u8 = () => bytes[at++];
      const u16 = () => { const v = bytes[at] | (bytes[at + 1] << 8); at += 2; return v; };
      const kind = u8(), flags = u8();
      if (kind !== KIND_TEXT && kind !== KIND_GRAPHICS) return false;
      this.cursorRow = u8();
      this.cursorColumn = u8();
      this.text = kind === KIND_TEXT;
      this.cursorVisible = (flags & CURSOR_VISIBLE) !== 0;
      if (this.text) {
        if (flags & WHOLE) this.cells.fill(0);
        for (let runs = u16(); runs > 0; --runs) {
          const first = u16(), count = u16();
          this.cells.set(bytes.subarray(at, at + count * 2), first * 2);
          at += count * 2;
        }
      } else {
        if (flags & WHOLE) this.pixels.fill(0);
        for (let rows = u16(); rows > 0; --rows) {
          const y = u16();
          let x = 0;
          for (let runs = u16(); runs > 0; --runs) {
            const run = u16(), length = run & 0x0fff;
            this.pixels.fill(run >> 12, y * WIDTH + x, y * WIDTH + x + length);
            x += length;
          }
        }
      }
      this.haveScreen = true;
      return at === bytes.length;
    }

    // Something on the screen blinks: the cursor, or a blinking character on the text screen.
    blinks() {
      if (this.cursorVisible) return true;
      if (!this.text) return false;
      for (let i = 1; i < this.cells.length; i += 2) if (this.cells[i] & 0x80) return true;
      return false;
    }

    // RGBA pixels, 640 wide, 400 (text) or 480 (graphics) high. `phase`: whether blinking
    // characters and the cursor show now.
    render(phase) {
      const h = this.height;
      const out = new Uint8ClampedArray(WIDTH * h * 4);
      const palette = this.palette;
      const put = (x, y, c) => {
        const i = (y * WIDTH + x) * 4;
        out[i] = palette[c * 3];
        out[i + 1] = palette[c * 3 + 1];
        out[i + 2] = palette[c * 3 + 2];
        out[i + 3] = 255;
      };
      if (this.text) {
        for (let cell = 0; cell < COLUMNS * TEXT_ROWS; ++cell) {
          const ch = this.cells[cell * 2], attr = this.cells[cell * 2 + 1];
          const bg = (attr >> 4) & 7;
          const fg = (attr & 0x80) && !phase.blinkShown ? bg : attr & 0x0f;
          const x0 = (cell % COLUMNS) * CELL_W, y0 = Math.floor(cell / COLUMNS) * CELL_H;
          for (let line = 0; line < CELL_H; ++line) {
            const bits = this.glyphs[ch * CELL_H + line];
            for (let bit = 0; bit < CELL_W; ++bit) put(x0 + bit, y0 + line, bits & (0x80 >> bit) ? fg : bg);
          }
        }
      } else {
        for (let i = 0; i < WIDTH * PAGE_HEIGHT; ++i) put(i % WIDTH, Math.floor(i / WIDTH), this.pixels[i] & 0x0f);
      }
      const rows = this.text ? TEXT_ROWS : GRAPHICS_ROWS;
      if (this.cursorVisible && phase.cursorShown && this.cursorRow >= 1 && this.cursorRow <= rows &&
          this.cursorColumn >= 1 && this.cursorColumn <= COLUMNS) {
        const cell = (this.cursorRow - 1) * COLUMNS + (this.cursorColumn - 1);
        const colour = this.text ? this.cells[cell * 2 + 1] & 0x0f : GRAPHICS_CURSOR;
        const x0 = (this.cursorColumn - 1) * CELL_W, y0 = (this.cursorRow - 1) * CELL_H;
        for (let line = CURSOR_FIRST; line <= CURSOR_LAST; ++line)
          for (let bit = 0; bit < CELL_W; ++bit) put(x0 + bit, y0 + line, colour);
      }
      return { width: WIDTH, height: h, rgba: out };
    }
  }

  if (typeof module !== 'undefined' && module.exports) module.exports = { TrafoScreen };
  else root.TrafoScreen = TrafoScreen;
})(this);
