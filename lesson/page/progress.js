// The learner's progress: kept in the browser under the lesson's key, or by a SCORM 1.2 learning platform, and saved as a file for a teacher.
"use strict";

(function () {
  // SCORM 1.2 keeps at most this many characters of cmi.suspend_data, and 255 of a response.
  const SuspendLimit = 4096;
  const ResponseLimit = 255;
  const StoragePrefix = "morventa:";
  const ResultFile = "morventa-ergebnis.json";
  // Each kind of exercise as a SCORM 1.2 interaction's type.
  const InteractionTypes = {
    colour: "fill-in",
    "depth-write": "fill-in",
    depth: "choice",
    order: "choice",
    recipe: "sequencing",
    oit: "choice",
  };
  // The steps of the answers' lengths that suspend_data is tried with until it fits; the last
  // keeps no answers, only whether each was right, its hints and whether its solution was shown.
  const AnswerCuts = [Infinity, 64, 24, 8, 0];

  let started = null;
  let exercises = [];    // [{id, kind}] in page order
  let records = {};      // id: {answer, right, hints, shown}
  let review = false;
  let lessonKey = "";
  let platform = null;   // the SCORM 1.2 API, once it has said yes to LMSInitialize
  let interactions = 0;  // the next cmi.interactions.n
  let refused = false;   // a value the platform refused has been shown
  let finishedBefore = false;  // the platform counts the lesson done from an earlier launch
  let texts = {};

  function problem(name, ...values) {
    const template = texts[name] || name;
    const line = values.reduce((result, value, k) => result.replace("%" + (k + 1), value), template);
    if (window.MorventaProblems) window.MorventaProblems.show(line);
    else console.error(line);
  }

  // FNV-1a and a second multiplicative hash of 32 bits beside it: enough to keep lessons apart,
  // and at hand where crypto.subtle is not (file:// is no secure context in every browser).
  function hash(text) {
    let a = 0x811c9dc5;
    let b = 0x01000193 ^ 0x5bd1e995;
    for (let k = 0; k < text.length; ++k) {
      const code = text.charCodeAt(k);
      a = Math.imul(a ^ code, 0x01000193);
      b = Math.imul(b ^ code, 0x5bd1e995) ^ (b >>> 13);
    }
    return (a >>> 0).toString(16).padStart(8, "0") + (b >>> 0).toString(16).padStart(8, "0");
  }

  // The page's own key of its content; without one, its exercises as they stand on the page.
  function keyOfPage(list) {
    const given = document.body.dataset.lessonKey;
    if (given) return given;
    const forms = Array.from(document.querySelectorAll("form.exercise"), (form) =>
      Array.from(form.attributes, (attribute) => attribute.name + "=" + attribute.value).sort().join(" "));
    return hash(JSON.stringify([document.title, list, forms]));
  }

  // earned: a right answer was checked before the solution was shown, which keeps the credit;
  // draft: the answer in the form as last left, not yet checked.
  function cleanRecord(record) {
    const text = (value) => (value !== undefined && value !== null ? String(value) : "");
    return {
      answer: text(record && record.answer),
      right: Boolean(record && record.right),
      hints: record && Number.isInteger(record.hints) && record.hints > 0 ? record.hints : 0,
      shown: Boolean(record && record.shown),
      earned: Boolean(record && record.earned),
      draft: text(record && record.draft),
    };
  }

  function solved(record) {
    return record !== undefined && record.right && (!record.shown || record.earned);
  }
  function finished(record) {
    return record !== undefined && (record.right || record.shown);
  }
  function solvedCount() {
    return exercises.filter((exercise) => solved(records[exercise.id])).length;
  }

  // suspend_data, its second form (v 2): the lesson's key and, in page order, 0 for an exercise
  // not yet touched, else right + 2 · shown + 4 · earned + 8 · hints, with the answer and the
  // unchecked answer beside it where there is room. The first form, without v, had no earned and
  // no drafts: right + 2 · shown + 4 · hints.
  function encodeSuspend(cut) {
    const entries = exercises.map((exercise) => {
      const record = records[exercise.id];
      if (record === undefined) return 0;
      const code = (record.right ? 1 : 0) + (record.shown ? 2 : 0) + (record.earned ? 4 : 0) + 8 * record.hints;
      const answer = record.answer.slice(0, cut);
      const draft = record.draft.slice(0, cut);
      if (draft !== "") return [code, answer, draft];
      return answer === "" ? code : [code, answer];
    });
    return JSON.stringify({ v: 2, k: lessonKey, e: entries });
  }

  function suspendData() {
    for (const cut of AnswerCuts) {
      const text = encodeSuspend(cut);
      if (text.length <= SuspendLimit) return text;
    }
    // More exercises than the platform keeps: the first ones, as many as fit.
    const all = JSON.parse(encodeSuspend(0));
    while (all.e.length > 0 && JSON.stringify(all).length > SuspendLimit) all.e.pop();
    return JSON.stringify(all);
  }

  function decodeSuspend(text) {
    if (!text) return {};
    let data;
    try {
      data = JSON.parse(text);
    } catch (error) {
      data = null;
    }
    if (data === null || typeof data !== "object" || !Array.isArray(data.e)) {
      problem("problemRecord");
      return {};
    }
    if (data.k !== lessonKey) {
      problem("progressOtherLesson");
      return {};
    }
    const restored = {};
    data.e.forEach((entry, place) => {
      if (place >= exercises.length || entry === 0) return;
      const [code, answer, draft] = Array.isArray(entry) ? entry : [entry, "", ""];
      if (!Number.isInteger(code) || code < 0) return;
      restored[exercises[place].id] = data.v === 2
        ? cleanRecord({ answer, draft, right: (code & 1) !== 0, shown: (code & 2) !== 0, earned: (code & 4) !== 0, hints: code >> 3 })
        : cleanRecord({ answer, right: (code & 1) !== 0, shown: (code & 2) !== 0, hints: code >> 2 });
    });
    return restored;
  }

  // The platform's SCORM 1.2 object, in this window, its parents or its opener's.
  function findPlatform() {
    const lookIn = (start) => {
      let place = start;
      for (let depth = 0; place && depth < 10; ++depth) {
        try {
          if (place.API) return place.API;
        } catch (error) {
          return null;  // a parent of another origin
        }
        if (place.parent === place) break;
        place = place.parent;
      }
      return null;
    };
    return lookIn(window) || (window.opener ? lookIn(window.opener) : null);
  }

  function platformError() {
    try {
      return String(platform.LMSGetLastError());
    } catch (error) {
      return "?";
    }
  }

  // A call to the platform, whose own script may throw: what it answered, as text.
  function call(method, ...parameters) {
    try {
      const answered = platform[method](...parameters);
      return answered === undefined || answered === null ? "" : String(answered);
    } catch (error) {
      return "";
    }
  }

  function set(name, value) {
    if (call("LMSSetValue", name, value) !== "true" && !refused) {
      refused = true;
      problem("progressRefused", name, platformError());
    }
  }

  // SCORM 1.2's CMITimespan, HH:MM:SS.
  function sessionTime(milliseconds) {
    const seconds = Math.floor(milliseconds / 1000);
    const two = (value) => String(value).padStart(2, "0");
    return two(Math.min(Math.floor(seconds / 3600), 9999)) + ":" + two(Math.floor(seconds / 60) % 60) + ":" + two(seconds % 60);
  }

  function reportToPlatform(changed) {
    if (changed !== null && changed.record.answer !== "") {
      const n = "cmi.interactions." + interactions++ + ".";
      set(n + "id", changed.id.replace(/[^A-Za-z0-9_.-]/g, "-").slice(0, 255));
      set(n + "type", InteractionTypes[changed.kind] || "fill-in");
      set(n + "student_response", changed.record.answer.slice(0, ResponseLimit));
      set(n + "result", changed.record.right ? "correct" : "wrong");
    }
    const total = exercises.length;
    set("cmi.core.score.raw", String(total ? Math.round(100 * solvedCount() / total) : 100));
    // A lesson once completed stays so, whatever record the platform kept of it.
    const done = finishedBefore || exercises.every((exercise) => finished(records[exercise.id]));
    set("cmi.core.lesson_status", done ? "completed" : "incomplete");
    set("cmi.suspend_data", suspendData());
    if (call("LMSCommit", "") !== "true" && !refused) {
      refused = true;
      problem("progressRefused", "LMSCommit", platformError());
    }
  }

  function storageKey() {
    return StoragePrefix + lessonKey;
  }

  function readStorage() {
    let text = null;
    try {
      text = window.localStorage.getItem(storageKey());
    } catch (error) {
      problem("progressNoStorage");
      return {};
    }
    if (text === null) return {};
    try {
      const stored = JSON.parse(text);
      const restored = {};
      for (const exercise of exercises)
        if (stored && stored[exercise.id]) restored[exercise.id] = cleanRecord(stored[exercise.id]);
      return restored;
    } catch (error) {
      problem("problemRecord");
      return {};
    }
  }

  function writeStorage() {
    try {
      window.localStorage.setItem(storageKey(), JSON.stringify(records));
    } catch (error) {
      problem("progressNoStorage");
    }
  }

  function showScore() {
    const score = document.getElementById("score");
    if (score !== null) score.textContent = solvedCount() + " / " + exercises.length;
  }

  // What a teacher collects: every exercise of the page, touched or not.
  function result() {
    return {
      lesson: lessonKey,
      title: document.title,
      saved: new Date().toISOString(),
      solved: solvedCount(),
      total: exercises.length,
      completed: exercises.every((exercise) => finished(records[exercise.id])),
      exercises: exercises.map((exercise) =>
        Object.assign({ id: exercise.id, kind: exercise.kind }, cleanRecord(records[exercise.id]))),
    };
  }

  function download() {
    const blob = new Blob([JSON.stringify(result(), null, 2) + "\n"], { type: "application/json" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = ResultFile;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    // The browser has taken the blob once the click is handled.
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  function addSaveButton() {
    if (document.getElementById("save-result") !== null) return;
    const score = document.getElementById("score");
    const button = document.createElement("button");
    button.type = "button";
    button.id = "save-result";
    button.textContent = texts.progressSave || "Ergebnis speichern";
    // The download itself goes by without a word from the browser: the page says what it saved.
    const status = document.createElement("span");
    status.id = "save-status";
    status.setAttribute("role", "status");
    button.addEventListener("click", () => {
      download();
      const done = exercises.filter((exercise) => records[exercise.id] !== undefined && records[exercise.id].answer !== "").length;
      const time = new Date().toLocaleTimeString(document.documentElement.lang || undefined, { hour: "2-digit", minute: "2-digit" });
      status.textContent = (texts.progressSaved || "%1 %2 %3 %4 %5")
        .replace("%1", ResultFile).replace("%2", time).replace("%3", String(solvedCount()))
        .replace("%4", String(exercises.length)).replace("%5", String(done));
    });
    if (score !== null) score.parentElement.append(" ", button, " ", status);
    else document.body.prepend(button, status);
  }

  function connect() {
    const found = findPlatform();
    if (found === null) return;
    platform = found;
    if (call("LMSInitialize", "") !== "true") {
      problem("progressNoPlatform", platformError());
      platform = null;
      return;
    }
    review = call("LMSGetValue", "cmi.core.lesson_mode") === "review";
    finishedBefore = ["completed", "passed"].includes(call("LMSGetValue", "cmi.core.lesson_status"));
    records = decodeSuspend(call("LMSGetValue", "cmi.suspend_data"));
    const count = Number(call("LMSGetValue", "cmi.interactions._count"));
    interactions = Number.isInteger(count) && count > 0 ? count : 0;
    if (!review) {
      set("cmi.core.score.min", "0");
      set("cmi.core.score.max", "100");
      // Kept for the next launch, which resumes the record.
      set("cmi.core.exit", "suspend");
      reportToPlatform(null);
    }
    const began = Date.now();
    window.addEventListener("pagehide", () => {
      if (!review) {
        set("cmi.core.session_time", sessionTime(Date.now() - began));
        call("LMSCommit", "");
      }
      call("LMSFinish", "");
    }, { once: true });
  }

  function start(list) {
    if (started !== null) return started;
    texts = window.MorventaProblems ? window.MorventaProblems.texts() : JSON.parse(document.body.dataset.texts || "{}");
    exercises = list.map((exercise) => ({ id: String(exercise.id), kind: String(exercise.kind) }));
    lessonKey = keyOfPage(exercises);
    connect();
    if (platform === null) records = readStorage();
    showScore();
    addSaveButton();
    const copy = {};
    for (const id of Object.keys(records)) copy[id] = Object.assign({}, records[id]);
    started = Promise.resolve({ records: copy, review });
    return started;
  }

  function record(id, given) {
    if (started === null || review) return;
    const exercise = exercises.find((candidate) => candidate.id === id);
    if (exercise === undefined) {
      problem("progressUnknown", id);
      return;
    }
    const before = records[id];
    const now = cleanRecord(given);
    records[id] = now;
    const answered = before === undefined || before.answer !== now.answer || before.right !== now.right;
    if (platform !== null) reportToPlatform(answered ? { id, kind: exercise.kind, record: now } : null);
    else writeStorage();
    showScore();
  }

  // The unchecked answer of an exercise, kept beside its record; a platform gets it with the next
  // suspend_data and commits it when the page goes, not at each keystroke.
  function draft(id, text) {
    if (started === null || review) return;
    if (exercises.find((candidate) => candidate.id === id) === undefined) return;
    const now = cleanRecord(records[id]);
    now.draft = String(text);
    if (records[id] === undefined && now.draft === "") return;
    records[id] = now;
    if (platform !== null) set("cmi.suspend_data", suspendData());
    else writeStorage();
  }

  window.MorventaProgress = { start, record, result, draft };
})();
