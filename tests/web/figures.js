// Measured figures of the browser build and its gallery shots (not a test):
//   node tests/web/figures.js [SHOTS_DIR]      (after bash scripts/web.sh --build-only)
// Page load to the first game frame (five fresh profiles), frame times of a new game and of a
// 70-minute one (a new player's 10 minutes and an hour of watching) (requestAnimationFrame to requestAnimationFrame, 10 s each), and screenshots of
// the first frame, the busy works, the puzzle and a landscape window.
"use strict";
const fs = require("fs");
const path = require("path");
const b = require("./browser");

const shots = process.argv[2];
const site = path.join(b.root, "build/web");

async function frameTimes(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + s * 1000;
    const step = (now) => {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step);
      else {
        times.sort((x, y) => x - y);
        const mean = times.reduce((x, y) => x + y, 0) / times.length;
        resolve({ frames: times.length, mean: mean.toFixed(2), p95: times[Math.floor(times.length * 0.95)].toFixed(2) });
      }
    };
    requestAnimationFrame(step);
  }), seconds);
}

(async () => {
  const server = await b.serve(site);
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    const context = await b.launch();
    const started = Date.now();
    await b.open(context, server.url);
    loads.push(Date.now() - started);
    await context.close();
  }
  console.log("page load to first game frame (ms):", loads.join(" "));

  const profile = fs.mkdtempSync("/tmp/lw-web-figures-");
  let context = await b.launch(profile);
  let page = await b.open(context, server.url);
  if (shots) await b.run(page, "wait 3"), await page.screenshot({ path: path.join(shots, "web_01_first_frame.png") });
  console.log("frame times, new game (ms):", JSON.stringify(await frameTimes(page, 10)));
  await context.close();

  // Seventy minutes at 100x of a new player who follows the tutorial, then the same game at 1x.
  context = await b.launch(profile);
  page = await b.open(context, server.url + "?timeScale=100");
  const t0 = Date.now();
  await b.run(page, "repeat 1200\ntap-dialog-if-shown\ntap-hand-if-shown\nwait 0.5\nend");
  await b.run(page, "wait 3600");
  const played = await b.state(page);
  console.log(`70 minutes played at 100x in ${((Date.now() - t0) / 1000).toFixed(0)} s; money ${played.money}`);
  await context.close();
  context = await b.launch(profile);
  page = await b.open(context, server.url);
  await b.run(page, "wait 2");
  await b.run(page, "tap-dialog-if-shown");
  await b.run(page, "wait 2");
  if (shots) await page.screenshot({ path: path.join(shots, "web_02_busy_works.png") });
  console.log("frame times, 70-minute game (ms):", JSON.stringify(await frameTimes(page, 10)));

  // The same works (past the main tutorial): the puzzle, then a landscape window.
  await b.run(page, "wait-widget QivoPlayButton 30");
  await b.run(page, "tap-widget QivoPlayButton");
  await b.run(page, "wait 3");
  if (shots) await page.screenshot({ path: path.join(shots, "web_03_puzzle.png") });
  await b.run(page, "key back").catch(() => {});
  await b.run(page, "wait 2");
  await b.run(page, "tap-dialog-if-shown").catch(() => {});
  await page.setViewportSize({ width: 900, height: 506 });
  await b.run(page, "wait 3");
  if (shots) await page.screenshot({ path: path.join(shots, "web_04_landscape.png") });
  await context.close();
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
