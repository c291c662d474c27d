// Shared by the browser tests: a local server for build/web and a headless Chromium (Debian's,
// through playwright-core) with software WebGL2.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const root = path.resolve(__dirname, "../..");
const modules = process.env.LW_WEB_NODE_MODULES || path.join(root, "build/web-deps/npm/node_modules");
const { chromium } = require(path.join(modules, "playwright-core"));

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream" };

// Serves `dir` on 127.0.0.1 (a free port); resolves with { url, close }.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () =>
    resolve({ url: `http://127.0.0.1:${server.address().port}/`,
      close: () => { server.close(); server.closeAllConnections(); } })));
}

const flags = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--disable-quic", "--no-first-run", "--no-sandbox",
  "--disable-background-timer-throttling", "--disable-renderer-backgrounding"];

function executable() {
  for (const p of [process.env.LW_CHROMIUM, "/usr/bin/chromium-headless-shell", "/usr/lib/chromium/chromium-headless-shell",
    "/usr/bin/chromium"]) if (p && fs.existsSync(p)) return p;
  throw new Error("no chromium: apt-get install chromium-headless-shell");
}

// A browser with its own profile folder (kept between launches when `profile` is given, so that
// IndexedDB survives a restart, as a player's does).
async function launch(profile) {
  const dir = profile || fs.mkdtempSync("/tmp/lw-web-");
  return chromium.launchPersistentContext(dir, { executablePath: executable(), headless: true, args: flags,
    viewport: { width: 720 / 2, height: 1280 / 2 }, deviceScaleFactor: 2, hasTouch: true });
}

// Opens the game and waits for its first frame; returns the page.
async function open(context, url, log) {
  const page = context.pages()[0] || await context.newPage();
  page.on("console", (m) => log && log.push(m.text()));
  page.on("pageerror", (e) => log && log.push("page error: " + e));
  await page.goto(url);
  await page.evaluate(() => window.loomworks.ready);
  return page;
}

// The RGBA pixels of a PNG (8-bit RGB or RGBA, not interlaced), as playwright's screenshots are.
function decodePng(png) {
  const zlib = require("zlib");
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), kind = png.toString("ascii", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    if (kind === "IDAT") data.push(body);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? row[x * channels + k] : 255;
    [prev, row] = [row, prev];
  }
  return { width, height, pixels: out };
}

const run = (page, line) => page.evaluate((l) => window.loomworks.run(l), line);
const state = async (page) => JSON.parse(await run(page, "dump-state -"));

module.exports = { root, serve, launch, open, run, state, decodePng, executable, flags };
