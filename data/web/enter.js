// The entry page: single, double or treble, then the number; 25, bull, miss,
// undo and check-in. Every request carries the pairing token in its header.
"use strict";

(() => {
  const W = Ochebox.words;
  const $ = (id) => document.getElementById(id);
  const KEY = "ochebox-token";
  let modifier = "S";
  let state = null;
  let busy = false;

  // The token arrives in the address's fragment (the QR code of the settings),
  // which is never sent to a server; it is kept in this browser and the
  // address is cleaned at once.
  const hash = new URLSearchParams(location.hash.substring(1));
  if (hash.get("token")) {
    localStorage.setItem(KEY, hash.get("token"));
    history.replaceState(null, "", location.pathname);
  }
  const token = () => localStorage.getItem(KEY) || "";

  function showPad() {
    const paired = token() !== "";
    $("pairing").hidden = paired;
    $("pad").hidden = !paired;
  }

  function note(text, ok) {
    $("note").textContent = text || "";
    $("note").classList.toggle("ok", !!ok);
  }

  async function post(path, body) {
    if (busy) return;
    busy = true;
    try {
      const response = await fetch(path, {
        method: "POST",
        headers: { "Authorization": `Bearer ${token()}`, "Content-Type": "application/json" },
        body: body ? JSON.stringify(body) : "",
        cache: "no-store",
      });
      if (response.status === 401) {
        localStorage.removeItem(KEY);
        showPad();
        note("");
        return;
      }
      if (!response.ok) {
        const reply = await response.json().catch(() => ({}));
        note(reply.error || `HTTP ${response.status}`);
        return;
      }
      note("");
    } catch (e) {
      note(W.offline);
    } finally {
      busy = false;
    }
  }

  function setModifier(m) {
    modifier = m;
    document.querySelectorAll(".mod").forEach((b) => b.classList.toggle("on", b.dataset.mod === m));
    $("b25").disabled = m === "T";
  }

  function dart(field) {
    post("/api/dart", { field });
    setModifier("S");
  }

  const numbers = $("numbers");
  for (let n = 1; n <= 20; n++) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = String(n);
    b.dataset.number = String(n);
    b.addEventListener("click", () => dart(modifier === "S" ? String(n) : modifier + n));
    numbers.append(b);
  }
  document.querySelectorAll(".mod").forEach((b) => b.addEventListener("click", () => setModifier(b.dataset.mod)));
  $("b25").addEventListener("click", () => dart(modifier === "D" ? "BULL" : "25"));
  $("bbull").addEventListener("click", () => dart("BULL"));
  $("bmiss").addEventListener("click", () => dart("MISS"));
  $("checkin").addEventListener("click", () => post("/api/checkin"));
  // Undo takes back the last dart of the turn, or the last turn when none is thrown.
  $("undo").addEventListener("click", () => {
    const thrown = state && state.turn && state.turn.hits.some((h) => h && h !== "na");
    post(thrown ? "/api/cleardart" : "/api/undo");
  });
  $("pair").addEventListener("click", () => {
    const typed = $("token").value.trim();
    if (typed) localStorage.setItem(KEY, typed);
    showPad();
  });

  function render(s) {
    state = s;
    if (!s || !s.players) {
      $("who").textContent = W.waiting;
      $("left").textContent = "";
      document.querySelectorAll(".dart").forEach((d) => { d.textContent = ""; });
      return;
    }
    const p = s.players[s.current];
    $("who").textContent = s.over ? (s.message || W.over) : p.nick;
    $("left").textContent = String(p.score ?? p.points);
    const hits = s.turn ? s.turn.hits : ["", "", ""];
    document.querySelectorAll(".dart").forEach((d, i) => { d.textContent = Ochebox.field(hits[i]); });
    $("checkin").disabled = !s.canCheckin;
  }

  setModifier("S");
  showPad();
  Ochebox.live(render, (connected) => note(connected ? "" : W.offline));
})();
