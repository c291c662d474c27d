// The browser build in headless Chromium: pages from a local server, real mouse and touch events.
// Run by scripts/test.sh's web stage: node --test tests/web/ (after bash scripts/web.sh --build-only).
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
const { spawn } = require("child_process");
const b = require("./browser");

const site = path.join(b.root, "build/web");
let server;
test.before(async () => { server = await b.serve(site); });
test.after(() => {
  server.close();
  // A browser killed on purpose may leave its debugging connection behind: end the run anyway.
  setTimeout(() => process.exit(), 2000);
});

// Taps a point of the game's screen (drawable pixels) as a player would: by mouse or by finger.
async function tapAt(page, at, touch) {
  const ratio = await page.evaluate(() => devicePixelRatio);
  const x = at[0] / ratio, y = at[1] / ratio;
  if (touch) {
    await page.touchscreen.tap(x, y);
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await b.run(page, "wait 0.1");
    await page.mouse.up();
  }
}

// Follows the tutorial's dialog buttons and hand with real input until `done(state)` or `limit` turns.
async function followTutorial(page, done, limit, mouseOnly) {
  let taps = 0, s = await b.state(page);
  for (let turn = 0; turn < limit && !done(s); ++turn) {
    const at = s.tutorial.dialogButtonAt || s.tutorial.handAt;
    if (at) {
      await tapAt(page, at, !mouseOnly && taps % 2 === 1);
      ++taps;
    }
    await b.run(page, "wait 0.5");
    s = await b.state(page);
  }
  return { state: s, taps };
}

function notice(page) { return page.evaluate(() => document.getElementById("notice").textContent); }

test("the first frame is drawn, the tutorial is followed by taps to its end, and the puzzle's first level is won by taps", async () => {
  const context = await b.launch();
  try {
    const log = [];
    const started = Date.now();
    const page = await b.open(context, server.url + "?timeScale=30", log);
    console.log(`web: first game frame ${Date.now() - started} ms after navigation`);
    await b.run(page, "wait 2");  // past the fade from the loading screen
    const shot = b.decodePng(await page.screenshot());
    const counts = new Map();
    for (let i = 0; i < shot.pixels.length; i += 16) {
      const key = (shot.pixels[i] >> 4) << 8 | (shot.pixels[i + 1] >> 4) << 4 | shot.pixels[i + 2] >> 4;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const most = Math.max(...counts.values()) / (shot.pixels.length / 16);
    assert.ok(counts.size > 100 && most < 0.9, `a blank picture: ${counts.size} colours, ${most} of one`);
    const first = await b.state(page);
    assert.deepStrictEqual(Object.keys(first), ["money", "gems", "bizCoins", "gameData", "tutorial"]);
    assert.strictEqual(first.tutorial.index, 0);
    const { state, taps } = await followTutorial(page, (s) => s.tutorial.index > 21, 1500);
    console.log(`web: tutorial index ${state.tutorial.index} after ${taps} taps`);
    assert.ok(state.tutorial.index > 21, JSON.stringify(state.tutorial));

    // Past the main tutorial the HUD's puzzle button is free: level 1 is won by taps at the hand.
    await b.run(page, "wait-widget QivoPlayButton 30");
    await b.run(page, "tap-widget QivoPlayButton");
    let puzzleTaps = 0, won = false;
    for (let turn = 0; turn < 600 && !won; ++turn) {
      const s = await b.state(page);
      if (s.tilematch && s.tilematch.state === "won") won = true;
      else if (s.tilematch && s.tilematch.input && s.tutorial.handAt) {
        await tapAt(page, s.tutorial.handAt, puzzleTaps % 2 === 0);
        ++puzzleTaps;
      }
      if (!won) await b.run(page, "wait 0.2");
    }
    console.log(`web: puzzle level 1 ${won ? "won" : "not won"} after ${puzzleTaps} taps`);
    assert.ok(won && puzzleTaps > 0, `level 1 not won after ${puzzleTaps} taps`);
    assert.ok(!log.some((l) => l.startsWith("page error")), log.join("\n"));
  } finally {
    await context.close();
  }
});

test("a reload keeps the progress, and a second tab plays without saving", async () => {
  const profile = fs.mkdtempSync("/tmp/lw-web-profile-");
  const context = await b.launch(profile);
  try {
    const page = await b.open(context, server.url + "?timeScale=30");
    const { state } = await followTutorial(page, (s) => s.gameData.viruradOdiData.farmData.cottonCollector.purchased >= 1, 300);
    const hired = state.gameData.viruradOdiData.farmData.cottonCollector.purchased;
    assert.ok(hired >= 1);
    await b.run(page, "wait 2");
    await page.reload();
    await page.evaluate(() => window.loomworks.ready);
    const again = await b.state(page);
    assert.strictEqual(again.gameData.viruradOdiData.farmData.cottonCollector.purchased, hired);
    assert.ok(again.tutorial.index >= state.tutorial.index);
    assert.strictEqual(await notice(page), "");

    const second = await context.newPage();
    await second.goto(server.url + "?timeScale=30");
    await second.evaluate(() => window.loomworks.ready);
    assert.match(await notice(second), /open in another tab/);
    const { state: secondState } = await followTutorial(second,
      (s) => s.gameData.viruradOdiData.farmData.cottonCollector.purchased > hired, 300);
    assert.ok(secondState.gameData.viruradOdiData.farmData.cottonCollector.purchased > hired, "the second tab plays");
    await second.close();
    await page.reload();
    await page.evaluate(() => window.loomworks.ready);
    const after = await b.state(page);
    assert.strictEqual(after.gameData.viruradOdiData.farmData.cottonCollector.purchased, hired,
      "the second tab's play was saved over the first's");
  } finally {
    await context.close();
  }
});

// A browser we start ourselves, so that it can be killed outright.
async function startChromium(profile) {
  const port = 9300 + Math.floor(Math.random() * 500);
  const proc = spawn(b.executable(), [...b.flags, "--headless", `--user-data-dir=${profile}`,
    `--remote-debugging-port=${port}`, "about:blank"], { stdio: "ignore", detached: true });
  const { chromium } = require(path.join(process.env.LW_WEB_NODE_MODULES ||
    path.join(b.root, "build/web-deps/npm/node_modules"), "playwright-core"));
  for (let i = 0; i < 100; ++i) {
    try {
      const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
      return { proc, browser };
    } catch (e) {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  killAll(proc);
  throw new Error("chromium did not start");
}

// Kills the browser and every process it started (its storage service holds IndexedDB's files),
// and waits until they are gone.
async function killAll(proc) {
  try { process.kill(-proc.pid, "SIGKILL"); } catch (e) { return; }
  for (let i = 0; i < 100; ++i) {
    try { process.kill(-proc.pid, 0); } catch (e) { return; }
    await new Promise((r) => setTimeout(r, 50));
  }
}

test("a kill of the browser keeps every save that had finished, as on the desktop", async () => {
  const profile = fs.mkdtempSync("/tmp/lw-web-kill-");
  let { proc, browser } = await startChromium(profile);
  let hired;
  const log = [];
  try {
    const page = await browser.contexts()[0].newPage();
    page.on("console", (m) => log.push(m.text()));
    await page.goto(server.url + "?timeScale=30");
    await page.evaluate(() => window.loomworks.ready);
    const { state } = await followTutorial(page, (s) => s.gameData.viruradOdiData.farmData.cottonCollector.purchased >= 2, 400, true);
    hired = state.gameData.viruradOdiData.farmData.cottonCollector.purchased;
    // A purchase saves within 2 s of play; the copy to IndexedDB follows within a few frames.
    await b.run(page, "wait 3");
    await page.waitForTimeout(300);
  } finally {
    await killAll(proc);
  }
  ({ proc, browser } = await startChromium(profile));
  try {
    const page = await browser.contexts()[0].newPage();
    await page.goto(server.url);
    await page.evaluate(() => window.loomworks.ready);
    const s = await b.state(page);
    assert.ok(s.gameData.viruradOdiData.farmData.cottonCollector.purchased >= hired,
      `the hires before the kill were lost: ${s.gameData.viruradOdiData.farmData.cottonCollector.purchased} < ${hired}\n` +
      log.filter((l) => /Save|Store|Data/.test(l)).slice(-12).join("\n"));
  } finally {
    await killAll(proc);
  }
});

test("a page opened from a file says it must be served", async () => {
  const context = await b.launch();
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto("file://" + path.join(site, "index.html"));
    const text = await page.evaluate(() => document.getElementById("message").textContent);
    assert.match(text, /must be served/);
  } finally {
    await context.close();
  }
});

