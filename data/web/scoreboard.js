// The scoreboard: every player's score, legs and sets and last turns, the darts
// of the turn and the checkout route, redrawn from each pushed state.
"use strict";

(() => {
  const W = Ochebox.words;
  const $ = (id) => document.getElementById(id);

  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function render(state) {
    const players = $("players");
    players.replaceChildren();
    if (!state || !state.players) {
      $("game").textContent = W.waiting;
      $("round").textContent = "";
      $("turnrow").style.visibility = "hidden";
      $("message").textContent = "";
      return;
    }
    $("turnrow").style.visibility = "visible";
    $("game").textContent = state.gameName || "";
    $("round").textContent = `${W.round} ${state.round}`;
    const count = state.players.length;
    const columns = count <= 2 ? Math.max(count, 1) : count <= 4 ? count : Math.ceil(count / 2);
    const rows = Math.ceil(count / columns);
    players.style.setProperty("--columns", columns);
    players.style.setProperty("--rows", rows);
    const matchPlay = state.players.some((p) => p.legs > 0 || p.sets > 0);
    state.players.forEach((p, i) => {
      const card = el("section", "player");
      card.dataset.index = i;
      if (i === state.current && !state.over) card.classList.add("current");
      if (i === state.leader && count > 1) card.classList.add("leader");
      card.append(el("div", "name", p.nick));
      card.append(el("div", "score", String(p.score ?? p.points)));
      const legs = el("div", "legs");
      legs.append(`${W.leg} `, el("b", "", String(p.legs ?? 0)), `   ${W.set} `, el("b", "", String(p.sets ?? 0)));
      if (!matchPlay) legs.style.visibility = "hidden";
      card.append(legs);
      card.append(el("div", "avg", `Ø ${Number(p.average || 0).toFixed(1)}`));
      const last = el("div", "last");
      (p.lastTurns || []).forEach((t) => {
        const row = el("div", t.counts ? "" : "bust");
        row.append(el("span", "", t.hits.map(Ochebox.field).filter((s) => s).join("  ")));
        row.append(el("span", "value", t.counts ? String(t.value) : W.bust));
        last.append(row);
      });
      card.append(last);
      players.append(card);
    });
    const darts = document.querySelectorAll("#darts .dart");
    const hits = state.turn ? state.turn.hits : ["", "", ""];
    darts.forEach((d, i) => { d.textContent = Ochebox.field(hits[i]); });
    const value = $("turnvalue");
    const bust = state.turn && !state.turn.counts;
    value.textContent = !state.turn ? "" : bust ? W.bust : String(state.turn.value);
    value.classList.toggle("bust", !!bust);
    const route = (state.checkout || []).filter((c) => c).map(Ochebox.field);
    const checkout = $("checkout");
    checkout.replaceChildren();
    if (route.length) {
      checkout.append(el("span", "label", W.checkout), route.join("  "));
    }
    $("message").textContent = state.over ? (state.message || W.over) : "";
  }

  Ochebox.live(render, (connected) => { $("status").textContent = connected ? "" : W.offline; });
  render(null);
})();
