#!/usr/bin/env python3
"""The page of kestrel-export --html in headless Chromium, opened from file://
with the network switched off: no request, a marker per digipeater, search,
filters, the route finder against kestrel-route, hostile descriptions, the
keyboard, and the screenshots and print of the README.

usage: html_page_test.py EXPORT ROUTE MAKE_MAX SAMPLE WORK_DIR [DOCS_DIR]
Chromium, chromedriver and selenium missing is a failure, not a skip. With
KESTREL_UPDATE_IMAGES=1 the screenshots and the sample's page are written to
DOCS_DIR; without it the page there must equal the one this build writes.
"""

import json
import os
import random
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

EXPORT, ROUTE, MAKE_MAX, SAMPLE, WORK = sys.argv[1:6]
DOCS = sys.argv[6] if len(sys.argv) > 6 else None
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, check=False, **kw)


def write_page(listfile, page):
    done = run([EXPORT, "--html", "-o", page, listfile], env=dict(os.environ, SOURCE_DATE_EPOCH="1798156800"))
    if done.returncode != 0:
        sys.exit("kestrel-export --html failed: " + done.stderr.decode())
    return "file://" + os.path.abspath(page)


def browser(width, height):
    chromium = shutil.which("chromium")
    driver_exe = shutil.which("chromedriver")
    if not chromium or not driver_exe:
        sys.exit("chromium and chromedriver are needed (Debian: chromium chromium-driver)")
    options = Options()
    options.binary_location = chromium
    options.add_argument("--headless=new")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_argument("--window-size=%d,%d" % (width, height))
    options.add_argument("--hide-scrollbars")
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service(driver_exe), options=options)
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 500})
    return driver


def open_page(driver, url):
    driver.get_log("performance")
    driver.get(url)
    driver.execute_script("return document.documentElement.getAttribute('data-ready')")
    ready = driver.execute_script("return document.documentElement.getAttribute('data-ready')")
    check(ready == "true", "the page's script ran to its end on " + os.path.basename(url))


def requests_made(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def script_errors(driver):
    return [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]


def geojson_calls(listfile):
    features = json.loads(run([EXPORT, listfile]).stdout)["features"]
    return [f["properties"]["call"] for f in features if f["geometry"] is not None]


def kml_folders(listfile):
    """{(class, band): [calls]} from the KML's folders ("FlexNet, 70 cm")."""
    ns = "{http://www.opengis.net/kml/2.2}"
    root = ET.fromstring(run([EXPORT, "--kml", listfile]).stdout)
    bands = {}
    for folder in root.iter(ns + "Folder"):
        name = folder.find(ns + "name").text
        if "," not in name:
            continue
        kind, band = name.split(", ", 1)
        bands.setdefault((kind, band), []).extend(p.find(ns + "name").text for p in folder.findall(ns + "Placemark"))
    return bands


def route_by_tool(listfile, a, b, avoid):
    args = [ROUTE, "--json", "--file", listfile] + (["--avoid", ",".join(avoid)] if avoid else []) + [a, b]
    answer = json.loads(run(args).stdout)
    route = answer["route"]
    if route is None:
        return None, None
    return [d["call"] for d in route["digipeaters"]], route


def check_routes(driver, listfile, label, pairs_wanted):
    calls = driver.execute_script("return kestrel.visible()")
    rng = random.Random(27)
    asked = []
    for _ in range(pairs_wanted):
        a, b = rng.sample(calls, 2)
        asked.append((a, b, []))
    # Some with digipeaters out of service: taken off the route found first.
    for a, b, _ in asked[: pairs_wanted // 4]:
        found = driver.execute_script("return kestrel.route(arguments[0], arguments[1])", a, b)
        if found and len(found) > 3:
            asked.append((a, b, found[1:-1][::2][:3]))
    # The longest routes from a few sources, 40 hops and more on the maximum list.
    longest = driver.execute_script("""
        var calls = kestrel.visible(), best = [];
        for (var s = 0; s < calls.length; s += Math.max(1, Math.floor(calls.length / 6))) {
          var far = null;
          for (var t = 0; t < calls.length; ++t) {
            if (t === s) continue;
            var r = kestrel.route(calls[s], calls[t]);
            if (r && (!far || r.length > far.length)) far = r;
          }
          if (far) best.push([far[0], far[far.length - 1]]);
        }
        return best;""")
    for a, b in longest:
        asked.append((a, b, []))
    mismatches, hops_max, with_avoid, none_found = [], 0, 0, 0
    for a, b, avoid in asked:
        page = driver.execute_script("return kestrel.route(arguments[0], arguments[1], arguments[2])",
                                     a.lower(), b, avoid)
        tool, _ = route_by_tool(listfile, a, b, avoid)
        if page != tool:
            mismatches.append((a, b, avoid, page, tool))
        if tool:
            hops_max = max(hops_max, len(tool) - 1)
        else:
            none_found += 1
        with_avoid += 1 if avoid else 0
    print("     %s: %d pairs, %d with avoid, %d without a route, longest %d hops"
          % (label, len(asked), with_avoid, none_found, hops_max))
    check(not mismatches, "%s: the page's route equals kestrel-route's on every pair %s"
          % (label, mismatches[:2] if mismatches else ""))
    return hops_max


def check_hop_table(driver, listfile, a, b, avoid):
    driver.find_element(By.ID, "route-from").clear()
    driver.find_element(By.ID, "route-from").send_keys(a)
    driver.find_element(By.ID, "route-to").clear()
    driver.find_element(By.ID, "route-to").send_keys(b)
    driver.find_element(By.ID, "route-avoid").clear()
    driver.find_element(By.ID, "route-avoid").send_keys(", ".join(avoid) + Keys.ENTER)
    rows = driver.execute_script("""
        return Array.from(document.querySelectorAll('#route-result tbody tr')).map(function (tr) {
          return Array.from(tr.cells).map(function (c) { return c.textContent; }); });""")
    total = driver.execute_script("return document.querySelector('#route-result tfoot').textContent")
    calls, route = route_by_tool(listfile, a, b, avoid)
    expected = [[str(d["position"]), d["call"], "\u2013" if d["hop_km"] is None else "%.1f" % d["hop_km"],
                 d["frequency"]] for d in route["digipeaters"]]
    check(rows == expected, "the hop table of %s-%s shows kestrel-route's calls, km and MHz" % (a, b))
    check(total == "%d hops%.1f" % (route["hops"], route["distance_km"]),
          "the hop table's total is kestrel-route's (%s)" % total)


def main():
    os.makedirs(WORK, exist_ok=True)
    sample_url = write_page(SAMPLE, os.path.join(WORK, "sample.html"))
    max_dir = os.path.join(WORK, "max")
    os.makedirs(max_dir, exist_ok=True)
    if run([MAKE_MAX, max_dir]).returncode != 0:
        sys.exit("the maximum list cannot be made")
    max_list = os.path.join(max_dir, "digimap.dat")
    max_url = write_page(max_list, os.path.join(WORK, "max.html"))

    driver = browser(1280, 800)
    try:
        open_page(driver, sample_url)
        requests = requests_made(driver)
        check(requests == [sample_url], "the only request is the page itself (%s)" % requests)
        errors = script_errors(driver)
        check(errors == [], "no script error (%s)" % errors)

        expected_calls = geojson_calls(SAMPLE)
        marked = driver.execute_script(
            "return Array.from(document.querySelectorAll('.leaflet-marker-pane [data-call]'), e => e.dataset.call)")
        check(sorted(marked) == sorted(expected_calls),
              "one marker per digipeater: %d markers, %d digipeaters" % (len(marked), len(expected_calls)))

        # The search box, typed: lower case finds; a typo offers kestrel-route's closest calls.
        box = driver.find_element(By.ID, "search")
        box.send_keys("db0kie" + Keys.ENTER)
        popup = driver.execute_script("var p = document.querySelector('.leaflet-popup-content h3'); return p && p.textContent")
        check(popup == "DB0KIE", "the search finds db0kie typed in lower case and opens its popup (%s)" % popup)
        found_marker = driver.execute_script("return document.querySelector('.digi.found').dataset.call")
        check(found_marker == "DB0KIE", "the marker found is marked")
        box.clear()
        box.send_keys("DB0KEI" + Keys.ENTER)
        offered = driver.execute_script(
            "return Array.from(document.querySelectorAll('#search-result button'), b => b.textContent)")
        said = run([ROUTE, "--file", SAMPLE, "DB0KEI", "DB0FLE"]).stderr.decode()
        tool_offers = re.search(r"did you mean (.*)", said).group(1).strip().split(", ")
        check(offered == tool_offers and offered, "a typo offers the closest calls kestrel-route names (%s)" % offered)
        driver.find_element(By.CSS_SELECTOR, "#search-result button").click()
        popup = driver.execute_script(
            "var p = document.querySelectorAll('.leaflet-popup-content h3'); return p[p.length - 1].textContent")
        check(popup == tool_offers[0], "an offered call is a button that shows that digipeater")
        links = driver.execute_script(
            "var p = document.querySelectorAll('.leaflet-popup-content');"
            "return Array.from(p[p.length - 1].querySelectorAll('.calls button'), b => b.textContent)")
        check(len(links) > 0, "the popup lists the links as calls to click (%s)" % links)

        # Band and kind filters, the control and the interface, against the KML's folders.
        folders = kml_folders(SAMPLE)
        bands = {}
        for (kind, band), calls in folders.items():
            bands.setdefault(band, []).extend(calls)
        for band, calls in sorted(bands.items()):
            shown = driver.execute_script("return kestrel.filter({band: arguments[0]})", band)
            visible = driver.execute_script("return kestrel.visible()")
            drawn = driver.execute_script(
                "return Array.from(document.querySelectorAll('.digi:not(.hidden)'), e => e.dataset.call)")
            check(sorted(visible) == sorted(calls) and sorted(drawn) == sorted(calls) and shown == len(calls),
                  "the band filter %s leaves exactly its %d digipeaters" % (band, len(calls)))
        driver.execute_script("kestrel.filter({})")
        Select(driver.find_element(By.ID, "band")).select_by_value("70 cm")
        Select(driver.find_element(By.ID, "kind")).select_by_value("FlexNet")
        text = driver.find_element(By.ID, "shown").text
        both = folders[("FlexNet", "70 cm")]
        check(text.startswith("%d of %d" % (len(both), len(expected_calls))),
              "the controls filter 70 cm FlexNet and say how many are left (%s)" % text)
        driver.execute_script("kestrel.filter({})")

        # Keyboard: Tab reaches every control of the panel in order.
        driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
        driver.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)
        order = []
        for _ in range(40):
            order.append(driver.execute_script("return document.activeElement.id || document.activeElement.tagName"))
            driver.switch_to.active_element.send_keys(Keys.TAB)
        wanted = ["search", "band", "kind", "route-from", "route-to", "route-avoid", "route-clear", "map"]
        start = order.index("search") if "search" in order else 0
        cycle = order[start:] + order[:start]
        check([w for w in cycle if w in wanted][: len(wanted)] == wanted,
              "Tab reaches search, filters, route fields and the map (%s)" % order)

        check_routes(driver, SAMPLE, "sample", 80)
        check_hop_table(driver, SAMPLE, "DB0FLE", "DB0KIE", ["DB0SCH"])
        driver.execute_script("document.getElementById('route-clear').click()")

        # The reference screenshot: a route drawn and its table.
        driver.execute_script("kestrel.map.closePopup()")
        check_hop_table(driver, SAMPLE, "DB0FLE", "DB0ZIT", [])
        driver.execute_script("document.activeElement.blur()")
        shot = os.path.join(WORK, "kestrel-export-html.png")
        driver.save_screenshot(shot)
        pdf = driver.execute_cdp_cmd("Page.printToPDF", {"landscape": True, "printBackground": True,
                                                         "preferCSSPageSize": True})
        import base64
        pdf_file = os.path.join(WORK, "kestrel-export-html-print.pdf")
        with open(pdf_file, "wb") as f:
            f.write(base64.b64decode(pdf["data"]))
        pages = re.search(rb"Pages:\s+(\d+)", run(["pdfinfo", pdf_file]).stdout)
        check(pages is not None and pages.group(1) == b"1", "the print is one page")
        run(["pdftoppm", "-png", "-r", "60", "-singlefile", pdf_file, os.path.join(WORK, "kestrel-export-html-print")])

        open_page(driver, max_url)
        requests = requests_made(driver)
        check(requests == [max_url], "the maximum list's page makes no request either")
        marked = driver.execute_script("return document.querySelectorAll('.leaflet-marker-pane [data-call]').length")
        check(marked == len(geojson_calls(max_list)), "the maximum list: %d markers" % marked)
        longest = check_routes(driver, max_list, "maximum list", 80)
        check(longest >= 40, "routes of 40 hops and more were compared (%d)" % longest)
    finally:
        driver.quit()

    check_hostile()

    phone = browser(390, 844)
    try:
        open_page(phone, sample_url)
        folded = phone.execute_script("return document.getElementById('panel').classList.contains('folded')")
        check(folded, "on a phone the panel starts folded away")
        phone.save_screenshot(os.path.join(WORK, "kestrel-export-html-phone.png"))
        phone.find_element(By.ID, "fold").click()
        search_shown = phone.find_element(By.ID, "search").is_displayed()
        check(search_shown, "the fold button opens the panel on a phone")
        phone.save_screenshot(os.path.join(WORK, "kestrel-export-html-phone-panel.png"))
    finally:
        phone.quit()

    if DOCS and os.environ.get("KESTREL_UPDATE_IMAGES") == "1":
        for name in ["kestrel-export-html.png", "kestrel-export-html-phone.png"]:
            shutil.copy(os.path.join(WORK, name), os.path.join(DOCS, name))
        shutil.copy(os.path.join(WORK, "sample.html"), os.path.join(DOCS, "kestrel-export-sample.html"))
    elif DOCS:
        with open(os.path.join(WORK, "sample.html"), "rb") as fresh, \
                open(os.path.join(DOCS, "kestrel-export-sample.html"), "rb") as committed:
            check(fresh.read() == committed.read(), "docs/kestrel-export-sample.html is the sample's page of "
                  "this build (KESTREL_UPDATE_IMAGES=1 writes it again)")
    print("%d failures" % len(failures))
    return 1 if failures else 0


def check_hostile():
    """Descriptions that would be markup or script on a page that took them as HTML."""
    with open(SAMPLE, "rb") as f:
        text = f.read()
    hostile = [
        (b"Flensburg, Fernmeldeturm", b"<script>window.pwned=1</script> & \"quoted\" \x81ber"),
        (b"Husum, Rathaus", b"</script><img src=x onerror=\"window.pwned=2\"><!-- \x1b[31m"),
        (b"Westerland, Kirchturm", b"\\u003c/script\\u003e '\x01' <b>&amp;</b>"),
    ]
    for old, new in hostile:
        text = text.replace(old, new, 1)
    # A locator that is no place on the earth: no marker, but hops measured as kestrel-route does.
    text = text.replace(b"DB0SCH  JO44SM", b"DB0SCH  ZZ99ZZ", 1)
    listfile = os.path.join(WORK, "hostile.dat")
    with open(listfile, "wb") as f:
        f.write(text)
    url = write_page(listfile, os.path.join(WORK, "hostile.html"))
    driver = browser(1280, 800)
    try:
        open_page(driver, url)
        check(driver.execute_script("return window.pwned === undefined"), "a hostile description runs no script")
        check(requests_made(driver) == [url], "a hostile description makes no request")
        expected = json.loads(run([EXPORT, listfile]).stdout)["features"]
        wanted = {f["properties"]["call"]: f["properties"]["description"] for f in expected[:3]}
        for call, description in wanted.items():
            driver.execute_script("kestrel.find(arguments[0])", call)
            shown = driver.execute_script(
                "var d = document.querySelectorAll('.leaflet-popup-content dd'); return d[d.length - 1].textContent")
            check(shown == description, "%s's description shows as written: %r" % (call, shown))
        check(driver.execute_script("return document.querySelectorAll('script').length") == 3,
              "the page holds its three script elements and no more")
        check(driver.execute_script("return document.querySelector('[data-call=\"DB0SCH\"]')") is None,
              "a digipeater without a place on the earth has no marker")
        check_hop_table(driver, listfile, "DB0FLE", "DB0KIE", [])

        # An empty file: one blank line, the map's one digipeater, at the South Pole.
        empty = os.path.join(WORK, "empty.dat")
        open(empty, "wb").close()
        open_page(driver, write_page(empty, os.path.join(WORK, "empty.html")))
        errors = script_errors(driver)
        check(errors == [], "the page of an empty list has no script error (%s)" % errors)
    finally:
        driver.quit()


if __name__ == "__main__":
    sys.exit(main())
