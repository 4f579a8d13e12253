// The host side of the Flash page: one Ruffle player filling the page, driven by RuffleFlashControl.
//
// To the application (window.prompt, answered synchronously by the application's page object):
//   "orlune-flash\nhello\n\n"                      -> a secret token, handed out once per page load
//   "orlune-flash\nfscommand\n<token>\n[cmd,args]" -> the calls to make into the movie, [[name,[args]],...]
//   "orlune-flash\nresults\n<token>\n[[name,result],...]"
//   "orlune-flash\npart\n<token>\n<piece>"             -> nothing: the next piece of a longer message
//   "orlune-flash\nrequest\n<token>\n{url,method,headers,ticket}\n<body in base64>"
//                                                   -> {"id":<one-time id>} or {"error":<why refused>}
//   "orlune-flash\nfailed\n<token>\n[movieUrl,reason]"   -> a movie that cannot be played
// From the application (runJavaScript): orluneFlash.load(movieUrl, baseUrl, ticket, options),
// orluneFlash.call(calls); options are Ruffle's load options made from the control's initial properties.
// Values cross as tagged JSON: ["s",text] ["n","1.5"] ["b",true] ["null"] ["undefined"] ["a",[...]]
// ["o",[[key,value],...]].
//
// Every request of the movie (Ruffle's fetch() of anything but Ruffle's own files) is described to the
// application, which judges it by the movie's sandbox; an admitted request is then fetched over
// XMLHttpRequest from the application's "orlune-net:" scheme by the one-time id the application gave.
(function () {
  "use strict";

  // Taken before any movie runs. The page's security policy keeps movies from running script, and the
  // token never leaves this closure, so only this code can speak for the page.
  const ask = window.prompt.bind(window);
  const nativeFetch = window.fetch.bind(window);
  const later = window.queueMicrotask.bind(window);
  const parseJson = JSON.parse;
  const toJson = JSON.stringify;
  const NativeRequest = window.Request;
  const NativeResponse = window.Response;
  const NativeHeaders = window.Headers;
  const NativeXhr = window.XMLHttpRequest;
  const NativeUrl = window.URL;
  const defineProperty = Object.defineProperty;
  const pageFolder = new NativeUrl(".", window.location.href).href;
  const ruffleFolder = pageFolder + "ruffle/";

  const MAX_DEPTH = 32;
  let token = null;
  let player = null;
  // The load whose movie is playing: the application judges the requests by that movie's sandbox.
  let currentTicket = 0;

  // Chromium cuts the text of a prompt after 10,240 characters: a longer message goes in parts, which the
  // application puts together again, and its last piece under its own kind.
  const MAX_PROMPT = 10000;

  function send(kind, payload) {
    const head = "orlune-flash\n" + kind + "\n" + token + "\n";
    const partHead = "orlune-flash\npart\n" + token + "\n";
    let rest = String(payload);
    while (head.length + rest.length > MAX_PROMPT) {
      let room = MAX_PROMPT - partHead.length;
      const last = rest.charCodeAt(room - 1);
      if (last >= 0xd800 && last <= 0xdbff) room -= 1;  // a surrogate pair stays whole
      ask(partHead + rest.slice(0, room), "");
      rest = rest.slice(room);
    }
    return ask(head + rest, "");
  }

  // ---- values ---------------------------------------------------------------------------------------

  function fromTagged(value, depth) {
    if (depth > MAX_DEPTH || !Array.isArray(value)) return undefined;
    switch (value[0]) {
      case "s": return String(value[1]);
      case "n": return Number(value[1]);
      case "b": return value[1] === true;
      case "null": return null;
      case "a": return (value[1] || []).map((item) => fromTagged(item, depth + 1));
      case "o": {
        const object = {};
        for (const [key, item] of value[1] || []) {
          defineProperty(object, String(key), {
            value: fromTagged(item, depth + 1), enumerable: true, writable: true, configurable: true,
          });
        }
        return object;
      }
      default: return undefined;
    }
  }

  function toTagged(value, depth) {
    if (value === null) return ["null"];
    switch (typeof value) {
      case "undefined": return ["undefined"];
      case "string": return ["s", value];
      case "number": return ["n", String(value)];
      case "boolean": return ["b", value];
      case "object":
        if (depth >= MAX_DEPTH) return ["undefined"];
        if (Array.isArray(value)) return ["a", Array.from(value, (item) => toTagged(item, depth + 1))];
        return ["o", Object.keys(value).map((key) => [key, toTagged(value[key], depth + 1)])];
      default: return ["undefined"];
    }
  }

  // ---- calls into the movie and commands from it ----------------------------------------------------

  // The calls' results go to the application in batches, once the page is idle: a report is a blocking
  // crossing to the application's UI thread, and the movie need not wait for it (nothing it does depends
  // on the application having heard the results).
  let results = [];

  function reportResults() {
    const batch = results;
    results = [];
    if (batch.length > 0) send("results", toJson(batch));
  }

  function run(calls) {
    if (!player || !Array.isArray(calls) || calls.length === 0) return;
    if (results.length === 0) setTimeout(reportResults, 0);
    for (const call of calls) {
      const name = String(call[0]);
      try {
        const args = (call[1] || []).map((arg) => fromTagged(arg, 0));
        results.push([name, toTagged(player.ruffle().callExternalInterface(name, ...args), 0)]);
      } catch (e) {
        results.push([name, ["error", String((e && e.message) || e)]]);
      }
    }
  }

  // Calls answered to an fscommand, made as soon as Ruffle's core is free again.
  let answered = [];

  function runAnswered() {
    if (answered.length === 0) return;
    const calls = answered;
    answered = [];
    run(calls);
  }

  // Ruffle's core is busy while this runs, so the calls the application answers with are made right
  // after it returns: in a microtask, or between two steps of the frame clock (below), whichever comes
  // first, and so before the movie's next frame. (While the page is hidden Ruffle ticks once a frame by
  // itself, and the microtask still comes first unless a tick had to catch up.)
  function onCommand(command, args) {
    const answer = send("fscommand", toJson([String(command), String(args)]));
    if (!answer) return true;
    let calls;
    try {
      calls = parseJson(answer);
    } catch (e) {
      return true;
    }
    if (Array.isArray(calls) && calls.length > 0) {
      answered = answered.concat(calls);
      later(runAnswered);
    }
    return true;
  }

  // The frame clock. Ruffle runs as many movie frames in one animation-frame callback as the time since
  // the last one allows, and no script can run in between. The page therefore hands Ruffle the elapsed
  // time in steps no longer than one frame (at most 60 frames a second), so each step runs at most one
  // movie frame, and makes the answered calls between steps. After a stall longer than MAX_STEPS steps
  // the rest of the time is passed while the movie is paused, so it is dropped (a Flash Player that falls
  // behind does not catch up either).
  const nativeAnimationFrame = window.requestAnimationFrame.bind(window);
  const MAX_STEPS = 8;
  let frameCallbacks = new Map();
  let nextCallbackId = 1;
  let clockScheduled = false;
  let lastTimestamp = null;

  function stepLength() {
    const metadata = player ? player.ruffle().metadata : null;
    const rate = metadata ? Number(metadata.frameRate) : 0;
    return rate > 60 ? 1000 / rate : 1000 / 60;
  }

  function pauseMovie() {
    const api = player ? player.ruffle() : null;
    if (!api || !api.isPlaying) return false;
    api.suspend();
    return true;
  }

  function onAnimationFrame(timestamp) {
    clockScheduled = false;
    const step = stepLength();
    let at = lastTimestamp === null || lastTimestamp > timestamp ? timestamp : lastTimestamp;
    for (let steps = 0; frameCallbacks.size > 0; steps++) {
      let paused = false;
      if (timestamp - at <= step) {
        at = timestamp;
      } else if (steps < MAX_STEPS) {
        at += step;
      } else {
        at = timestamp;
        paused = pauseMovie();
      }
      const callbacks = frameCallbacks;
      frameCallbacks = new Map();
      for (const callback of callbacks.values()) {
        try {
          callback(at);
        } catch (e) {
          console.error(e);
        }
      }
      if (paused) player.ruffle().resume();
      runAnswered();
      if (at === timestamp) break;
    }
    lastTimestamp = timestamp;
    if (frameCallbacks.size > 0) scheduleClock();
  }

  // While the page is hidden Ruffle ticks by itself (backgroundExecutionMode "mainThread").
  document.addEventListener("visibilitychange", () => {
    lastTimestamp = null;
  });

  function scheduleClock() {
    if (clockScheduled) return;
    clockScheduled = true;
    nativeAnimationFrame(onAnimationFrame);
  }

  window.requestAnimationFrame = function requestAnimationFrame(callback) {
    const id = nextCallbackId++;
    frameCallbacks.set(id, callback);
    scheduleClock();
    return id;
  };
  window.cancelAnimationFrame = function cancelAnimationFrame(id) {
    frameCallbacks.delete(id);
  };

  // Loads run one after the other (Ruffle replaces its instance on each); a load that a newer one has
  // overtaken while it waited is skipped, so the newest movie wins.
  let loading = Promise.resolve();
  let newestLoad = 0;

  // Ruffle's own interface stays out of the way: no overlays, splash, warnings or download button.
  const QUIET = Object.freeze({
    unmuteOverlay: "hidden",
    splashScreen: false,
    warnOnUnsupportedContent: false,
    showSwfDownload: false,
  });

  function load(url, base, movieTicket, options) {
    const ticket = ++newestLoad;
    loading = loading.then(() => {
      if (ticket !== newestLoad) return undefined;
      currentTicket = movieTicket;
      currentMovie = url;
      movieStatus = null;
      return player.ruffle().load(Object.assign({}, options, QUIET, {
        url: url,
        base: base,
        openUrlMode: "allow",
        logLevel: "warn",
      })).catch((e) => console.error("Loading " + url + " failed: " + e));
    });
  }

  // ---- a movie that cannot be played ----------------------------------------------------------------

  // Ruffle answers a movie it cannot play (not found, not a movie, cut short) with an error panel of its
  // own in place of the movie. The panel is taken away before it is drawn, the application hears of the
  // failure, and a fresh player takes the spent one's place (a player that failed plays nothing more).
  let currentMovie = null;
  let movieStatus = null;  // how the current movie's own download ended, when the page saw it

  function failureReason() {
    if (movieStatus === null) return "not a playable movie (not a Flash movie, or cut short)";
    return movieStatus;
  }

  function newPlayer() {
    const element = window.RufflePlayer.newest().createPlayer();
    element.id = "player";
    element.ruffle().addFSCommandHandler(onCommand);
    const observer = new MutationObserver(() => {
      const panel = element.shadowRoot && element.shadowRoot.getElementById("panic");
      if (!panel) return;
      observer.disconnect();
      panel.remove();
      if (element !== player) return;
      if (currentMovie === null) newPlayer();  // the page's own warm-up: nobody to tell
      else movieFailed(failureReason());
    });
    if (element.shadowRoot) observer.observe(element.shadowRoot, { childList: true, subtree: true });
    if (player) player.replaceWith(element); else document.body.appendChild(element);
    player = element;
  }

  function noteMovieStatus(url, status) {
    if (url === currentMovie) movieStatus = status;
  }

  function movieFailed(reason) {
    send("failed", toJson([String(currentMovie), reason]));
    newPlayer();
  }

  // A movie cut short plays as far as it goes, or not at all, without an error: its length is checked
  // against the length its header declares (for a compressed movie, after inflating it).
  async function shortfall(response) {
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (bytes.length < 8) return null;  // not a movie: Ruffle refuses it by itself
    const signature = String.fromCharCode(bytes[0], bytes[1], bytes[2]);
    const declared = (bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24)) >>> 0;
    let length = bytes.length;
    if (signature === "CWS") {
      try {
        const inflated = new Blob([bytes.subarray(8)]).stream().pipeThrough(new DecompressionStream("deflate"));
        length = 8 + (await new NativeResponse(inflated).arrayBuffer()).byteLength;
      } catch (e) {
        return "cut short (its compressed data ends early)";
      }
    } else if (signature !== "FWS") {
      return null;
    }
    return length < declared ? "cut short (" + length + " of " + declared + " bytes)" : null;
  }

  function checkMovie(url, response) {
    if (url !== currentMovie || !response.ok) return;
    const element = player;
    shortfall(response.clone()).then((reason) => {
      if (reason && url === currentMovie && element === player) movieFailed(reason);
    }, () => {});
  }

  // ---- the movie's network access -------------------------------------------------------------------

  function toBase64(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }

  function transfer(address, signal) {
    return new Promise((resolve, reject) => {
      const xhr = new NativeXhr();
      xhr.open("GET", address);
      xhr.responseType = "arraybuffer";
      xhr.onload = () => resolve(xhr.response);
      xhr.onerror = () => reject(new TypeError("Failed to fetch"));
      xhr.onabort = () => reject(new DOMException("The operation was aborted.", "AbortError"));
      if (signal) {
        if (signal.aborted) {
          reject(new DOMException("The operation was aborted.", "AbortError"));
          return;
        }
        signal.addEventListener("abort", () => xhr.abort());
      }
      xhr.send();
    });
  }

  async function forward(request) {
    let body = "";
    if (request.method !== "GET" && request.method !== "HEAD") {
      body = toBase64(new Uint8Array(await request.arrayBuffer()));
    }
    const headers = [];
    request.headers.forEach((value, name) => headers.push([name, value]));
    const description = toJson({ url: request.url, method: request.method, headers: headers,
                                 ticket: currentTicket });
    let admitted = {};
    try {
      admitted = parseJson(send("request", description + "\n" + body) || "{}");
    } catch (e) {
      admitted = {};
    }
    if (typeof admitted.id !== "string") {
      throw new TypeError("Failed to fetch: " + (admitted.error || "refused by the application"));
    }
    const data = new Uint8Array(await transfer("orlune-net:fetch?id=" + encodeURIComponent(admitted.id),
                                               request.signal));
    const newline = data.indexOf(10);
    if (newline < 0) throw new TypeError("Failed to fetch");
    const head = parseJson(new TextDecoder().decode(data.subarray(0, newline)));
    if (!(head.status >= 200 && head.status <= 599)) {
      throw new TypeError("Failed to fetch" + (head.error ? ": " + head.error : ""));
    }
    const responseHeaders = new NativeHeaders();
    for (const [name, value] of head.headers || []) {
      try {
        responseHeaders.append(name, value);
      } catch (e) {
        // A header the browser does not accept in a response is left out.
      }
    }
    const noBody = request.method === "HEAD" || [204, 205, 304].includes(head.status);
    const response = new NativeResponse(noBody ? null : data.subarray(newline + 1), {
      status: head.status, statusText: head.statusText || "", headers: responseHeaders,
    });
    defineProperty(response, "url", { value: head.url || request.url });
    defineProperty(response, "redirected", { value: Boolean(head.url) && head.url !== request.url });
    return response;
  }

  // Web addresses and local files go to the application, which decides by the movie's sandbox. Ruffle's
  // own files, and data: and blob: addresses, which reach nothing outside the page, are fetched here;
  // any other scheme (orlune-net: among them) is refused.
  window.fetch = function fetch(input, init) {
    let request;
    try {
      request = new NativeRequest(input, init);
    } catch (e) {
      return Promise.reject(e);
    }
    const protocol = new NativeUrl(request.url).protocol;
    if (protocol === "http:" || protocol === "https:" ||
        (protocol === "file:" && !request.url.startsWith(ruffleFolder))) {
      return forward(request).then((response) => {
        if (!response.ok) noteMovieStatus(request.url, "HTTP " + response.status);
        checkMovie(request.url, response);
        return response;
      }, (e) => {
        console.warn("Fetching " + request.url + " failed: " + e);
        noteMovieStatus(request.url, String(e));
        throw e;
      });
    }
    if (protocol === "file:" || protocol === "data:" || protocol === "blob:") return nativeFetch(request);
    return Promise.reject(new TypeError("Failed to fetch: " + protocol + " addresses are not served to movies"));
  };

  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = { polyfills: false, publicPath: ruffleFolder };

  // Ruffle fetches, compiles and instantiates its WebAssembly (about a second on two cores) with the first
  // movie it is given. The page gives it an empty movie of its own as soon as it loads, so that this is
  // done while the program's start-up sequence runs, not after it has asked for its first movie.
  // 17 bytes: "FWS", version 10, length, an empty stage rectangle, 1 frame a second, 1 frame: ShowFrame, End.
  const EMPTY_MOVIE = [0x46, 0x57, 0x53, 0x0a, 0x11, 0, 0, 0, 0x00, 0x00, 0x01, 0x01, 0x00, 0x40, 0x00, 0, 0];

  function warmUp() {
    loading = loading.then(() => {
      if (newestLoad !== 0) return undefined;  // a real movie came first: it warms Ruffle up by itself
      return player.ruffle().load(Object.assign({}, QUIET, {
        data: EMPTY_MOVIE,
        autoplay: "on",
        allowScriptAccess: false,
        allowNetworking: "none",
        logLevel: "error",
      })).catch((e) => console.warn("Warming Ruffle up failed: " + e));
    });
  }

  function start() {
    newPlayer();
    warmUp();
    window.orluneFlash = Object.freeze({ load: load, call: run });
    token = ask("orlune-flash\nhello\n\n", "");
  }

  window.addEventListener("DOMContentLoaded", start);
})();
