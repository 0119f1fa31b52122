#!/usr/bin/python3
"""How big and how quick the web page of kestrel-export --html is on the
maximum list (1000 digipeaters, 2000 links), in headless Chromium.

usage: bench/html_page.py EXPORT ROUTE MAKE_MAX [--loads N] [--calls N]
  e.g. bench/html_page.py build/default/tools/kestrel-export \
         build/default/tools/kestrel-route build/default/bench/kestrel_make_max_network

Reports the page's size; over --loads fresh loads from file:// the median
time from the start of the navigation until the page's script has put every
marker on the map (kestrel.readyMs; the next frame shows them); and over
--calls calls the median time of kestrel.route for the longest route of the
list (found with kestrel-route --reach from the end of the longest route of
the first digipeater). Goals: under 3 MB, ready within 1 s, a route in
under 50 ms. A benchmark, not a test: figures on a shared machine are noisy.
"""

import argparse
import json
import os
import statistics
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service


def farthest(route_exe, listfile, call):
    reach = json.loads(subprocess.run([route_exe, "--json", "--reach", call, "--file", listfile],
                                      capture_output=True, check=True).stdout)
    best = max(reach["digipeaters"], key=lambda d: d["hops"])
    return best["call"], best["hops"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("export")
    parser.add_argument("route")
    parser.add_argument("make_max")
    parser.add_argument("--loads", type=int, default=7)
    parser.add_argument("--calls", type=int, default=51)
    a = parser.parse_args()

    work = tempfile.mkdtemp(prefix="kestrel-html-bench-")
    subprocess.run([a.make_max, work], check=True, capture_output=True)
    listfile = os.path.join(work, "digimap.dat")
    page = os.path.join(work, "max.html")
    subprocess.run([a.export, "--html", "-o", page, listfile], check=True)
    size = os.path.getsize(page)

    first = json.loads(subprocess.run([a.export, listfile], capture_output=True, check=True).stdout)
    start = first["features"][0]["properties"]["call"]
    one_end, _ = farthest(a.route, listfile, start)
    other_end, hops = farthest(a.route, listfile, one_end)

    options = Options()
    options.add_argument("--headless=new")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_argument("--window-size=1280,800")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        ready = []
        for _ in range(a.loads):
            driver.get("about:blank")
            driver.get("file://" + page)
            ready.append(driver.execute_script("return kestrel.readyMs"))
        times = driver.execute_script("""
            var times = [], route;
            for (var i = 0; i < arguments[2]; ++i) {
              var t0 = performance.now();
              route = kestrel.route(arguments[0], arguments[1]);
              times.push(performance.now() - t0);
            }
            return [times, route.length - 1];""", one_end, other_end, a.calls)
    finally:
        driver.quit()

    print("page of the maximum list: %d bytes (%.2f MB)" % (size, size / 1e6))
    print("ready, markers on the map: median %.0f ms of %d loads (min %.0f, max %.0f)"
          % (statistics.median(ready), len(ready), min(ready), max(ready)))
    route_times, route_hops = times
    print("kestrel.route %s -> %s (%d hops; kestrel-route: %d): median %.2f ms of %d calls"
          % (one_end, other_end, route_hops, hops, statistics.median(route_times), len(route_times)))


if __name__ == "__main__":
    main()
