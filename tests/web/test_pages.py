#!/usr/bin/python3
"""The scoreboard and entry pages in a real browser (Debian's chromium,
headless, through chromedriver): the scoreboard follows a game played through
the API of ochebox-server, and the entry page's keypad plays a whole leg,
which the server records.

usage: test_pages.py SERVER_BINARY SCRATCH_DIR [SCREENSHOT_DIR]
With SCREENSHOT_DIR the scoreboard (1920 x 1080) and the entry page (phone
size) are saved there as PNG files."""

import json
import os
import shutil
import socket
import sqlite3
import subprocess
import sys
import time
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

TOKEN = "browser-test-token-0123456789"
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what, flush=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, binary, port, *args):
        self.port = port
        self.process = subprocess.Popen(
            [binary, "--port", str(port), "--token", TOKEN, *args],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                self.state()
                return
            except (urllib.error.URLError, ConnectionError):
                if self.process.poll() is not None:
                    raise RuntimeError("ochebox-server ended: " + self.process.stderr.read())
                time.sleep(0.1)
        raise RuntimeError("ochebox-server does not answer")

    def url(self, path):
        return f"http://127.0.0.1:{self.port}{path}"

    def state(self):
        with urllib.request.urlopen(self.url("/api/state"), timeout=5) as reply:
            return json.loads(reply.read())

    def post(self, path, body=None):
        data = json.dumps(body).encode() if body is not None else b""
        request = urllib.request.Request(self.url(path), data=data, method="POST",
                                         headers={"Authorization": "Bearer " + TOKEN,
                                                  "Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=5) as reply:
            return reply.status

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def browser(width, height, mobile=False):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--disable-extensions", f"--window-size={width},{height}",
                     "--lang=en-US"):
        options.add_argument(argument)
    if mobile:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": width, "height": height, "pixelRatio": 2.0}})
    driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    if not mobile:
        # The page itself gets the whole size (a window's frame would take some).
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    return driver


def wait_text(driver, css, expected, timeout=10):
    def found(d):
        elements = d.find_elements(By.CSS_SELECTOR, css)
        return elements and expected(elements[0].text)
    try:
        WebDriverWait(driver, timeout).until(found)
        return True
    except Exception:
        return False


def scoreboard_follows_a_game(binary, shots):
    server = Server(binary, free_port(), "--game", "FifeO1DOut", "--players", "Ann,Bob")
    driver = browser(1920, 1080)
    try:
        driver.get(server.url("/"))
        check(wait_text(driver, ".player .name", lambda t: t == "Ann"), "scoreboard names Ann")
        scores = lambda: [e.text for e in driver.find_elements(By.CSS_SELECTOR, ".player .score")]
        check(scores() == ["501", "501"], f"both start at 501, shown {scores()}")
        for body in ({"field": "T20"}, {"mm": [0, 103]}, {"px": [332, 173]}):
            server.post("/api/dart", body)
        check(wait_text(driver, ".player.current .score", lambda t: t == "321"),
              "Ann's score follows her darts")
        darts = [e.text for e in driver.find_elements(By.CSS_SELECTOR, "#darts .dart")]
        check(darts == ["T20", "T20", "T20"], f"the darts of the turn, shown {darts}")
        check(wait_text(driver, "#turnvalue", lambda t: t == "180"), "the turn's 180")
        server.post("/api/checkin")
        check(wait_text(driver, ".player.current .name", lambda t: t == "Bob"), "Bob's turn is marked")
        last = driver.find_elements(By.CSS_SELECTOR, ".player .last")[0].text
        check("180" in last, f"Ann's last turn shows 180: {last!r}")
        for turn in ([{"field": "T20"}, {"field": "T20"}, {"field": "0"}],      # Bob 381
                     [{"field": "T20"}, {"field": "T20"}, {"field": "T20"}],    # Ann 141
                     [{"field": "LS5"}, {"field": "LS1"}, {"field": "SS25"}]):  # Bob 350
            for body in turn:
                server.post("/api/dart", body)
            server.post("/api/checkin")
        check(wait_text(driver, ".player.current .name", lambda t: t == "Ann"), "Ann's turn again")
        check(wait_text(driver, "#checkout", lambda t: "T20" in t and "D12" in t),
              "the checkout route for Ann's 141")
        last = driver.find_elements(By.CSS_SELECTOR, ".player .last")[1].text
        check("Bust" not in last and "25" in last and "31" in last, f"Bob's last turn in words: {last!r}")
        server.post("/api/dart", {"field": "T20"})
        check(wait_text(driver, ".player.current .score", lambda t: t == "81"), "Ann at 81 during her turn")
        if shots:
            time.sleep(0.3)
            driver.save_screenshot(os.path.join(shots, "scoreboard-1920x1080.png"))
    finally:
        driver.quit()
        server.stop()


def entry_page_plays_a_leg(binary, scratch, shots):
    data = os.path.join(scratch, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    server = Server(binary, free_port(), "--game", "ThreeO1DOut", "--players", "Ann",
                    "--record", "--data-dir", data)
    driver = browser(390, 844, mobile=True)
    try:
        # The token comes in the fragment (the QR code) and leaves the address at once.
        driver.get(server.url("/enter#token=" + TOKEN))
        check(wait_text(driver, "#who", lambda t: t == "Ann"), "entry page shows Ann")
        check("token" not in driver.current_url, "the token is taken off the address")

        def press(*labels):
            for label in labels:
                if label in ("Single", "Double", "Treble"):
                    driver.find_element(By.CSS_SELECTOR, f'.mod[data-mod="{label[0]}"]').click()
                elif label.isdigit() and int(label) <= 20:
                    driver.find_element(By.CSS_SELECTOR, f'#numbers button[data-number="{label}"]').click()
                else:
                    driver.find_element(By.ID, {"25": "b25", "Bull": "bbull", "Miss": "bmiss",
                                                "Undo": "undo", "Check in": "checkin"}[label]).click()
                time.sleep(0.15)

        # 301: 180, then a miss taken back, then 60 + 51 + D5 out.
        press("Treble", "20", "Treble", "20", "Treble", "20")
        check(wait_text(driver, "#left", lambda t: t == "121"), "121 left after 180")
        press("Check in")
        check(wait_text(driver, ".dart", lambda t: t == ""), "a new turn")
        press("Miss")
        check(wait_text(driver, ".dart", lambda t: t == "Miss"), "the miss shows")
        press("Undo")
        check(wait_text(driver, ".dart", lambda t: t == ""), "the miss is taken back")
        press("Treble", "20", "Treble", "17")
        check(wait_text(driver, "#left", lambda t: t == "10"), "10 left")
        if shots:
            time.sleep(0.3)
            driver.save_screenshot(os.path.join(shots, "entry-phone.png"))
        press("Double", "5")
        press("Check in")
        deadline = time.time() + 10
        while time.time() < deadline and not server.state()["over"]:
            time.sleep(0.1)
        state = server.state()
        check(state["over"], "the leg is won")
        check(state["players"][0]["points"] == 0, f"nothing left: {state['players'][0]['points']}")
        check(state["message"] != "" and wait_text(driver, "#who", lambda t: t == state["message"]),
              f"the page shows the game-over message {state['message']!r}")
    finally:
        driver.quit()
        server.stop()
    db = sqlite3.connect(os.path.join(data, "dart.mdb"))
    games = db.execute("SELECT COUNT(*) FROM game WHERE gametypesid = 'const301dout'").fetchone()[0]
    turns = db.execute("SELECT hit1value, hit2value, hit3value FROM throw ORDER BY Zeitstempel").fetchall()
    db.close()
    check(games == 1, f"the leg is recorded once ({games})")
    check(sorted(turns) == sorted([("T20", "T20", "T20"), ("T20", "T17", "D5")]), f"the recorded turns: {turns}")


def main():
    binary, scratch = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    os.makedirs(scratch, exist_ok=True)
    scoreboard_follows_a_game(binary, shots)
    entry_page_plays_a_leg(binary, scratch, shots)
    if FAILURES:
        print(f"{len(FAILURES)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
