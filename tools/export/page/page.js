// The web page of a network: map, markers and links, call search, band and
// kind filters, and the fewest-hop route finder of kestrel-route, over the
// JSON that kestrel-export puts in #kestrel-data. Every text of the list
// reaches the page through textContent or an attribute, never as markup.
(function () {
  'use strict';

  var data = JSON.parse(document.getElementById('kestrel-data').textContent);
  var net = data.network;
  var geo = data.geography;

  // ---- The list: digipeaters 1-based, as the link table numbers them.

  var CallLength = 7;
  var digis = [null];
  net.digis.forEach(function (d, i) {
    digis.push({
      number: i + 1, field: d[0], call: d[0].replace(/ +$/, ''), locator: d[1], kind: d[2],
      classIndex: d[3], frequency: d[4], band: d[5], description: d[6], lon: d[7], lat: d[8],
      located: d[9] === 1
    });
  });
  var digiCount = digis.length - 1;
  var classes = net.classes.map(function (c) { return { name: c[0], colour: c[1] }; });

  // The link table in its order: from, to, cost, 1-based like the list's.
  var linkCount = net.links.length / 3;
  var linkFrom = new Int32Array(linkCount + 1);
  var linkTo = new Int32Array(linkCount + 1);
  var linkCost = new Int32Array(linkCount + 1);
  for (var k = 1; k <= linkCount; ++k) {
    linkFrom[k] = net.links[3 * k - 3];
    linkTo[k] = net.links[3 * k - 2];
    linkCost[k] = net.links[3 * k - 1];
  }
  var linked = digis.map(function () { return []; });
  var pairs = [];
  for (var p = 0; p < net.pairs.length; p += 3) {
    var pair = { from: net.pairs[p], to: net.pairs[p + 1], bothWays: net.pairs[p + 2] === 1 };
    pairs.push(pair);
    linked[pair.from].push(pair.to);
    linked[pair.to].push(pair.from);
  }

  function isDigi(n) { return n >= 1 && n <= digiCount; }
  function isLocated(d) { return d.located; }

  // ---- Typed calls, matched byte by byte in code page 437 as the list tools match them.

  var upperHalf = net.cp437;

  // UTF-16 text as code page 437 bytes (one char code 0..255 each); a
  // character the code page lacks is dropped.
  function toCodePage(text) {
    var out = '';
    for (var i = 0; i < text.length; ++i) {
      var c = text.charCodeAt(i);
      if (c < 0x80) { out += text[i]; continue; }
      var at = upperHalf.indexOf(text[i]);
      if (at >= 0) out += String.fromCharCode(0x80 + at);
    }
    return out;
  }
  function fromCodePage(bytes) {
    var out = '';
    for (var i = 0; i < bytes.length; ++i) {
      var c = bytes.charCodeAt(i);
      out += c < 0x80 ? bytes[i] : upperHalf[c - 0x80];
    }
    return out;
  }
  function padded(bytes) {
    while (bytes.length < CallLength) bytes += ' ';
    return bytes;
  }
  function trimBlanks(bytes) { return bytes.replace(/ +$/, ''); }
  // The map's upper-casing: every code from 97 up lowered by 32.
  function mapUpCased(bytes) {
    var out = '';
    for (var i = 0; i < bytes.length; ++i) {
      var c = bytes.charCodeAt(i);
      out += String.fromCharCode(c >= 97 ? c - 32 : c);
    }
    return out;
  }
  var FoldLower = [0x87, 0x81, 0x82, 0x84, 0x86, 0x91, 0x94, 0xA4];
  var FoldUpper = [0x80, 0x9A, 0x90, 0x8E, 0x8F, 0x92, 0x99, 0xA5];
  // Every letter that the code page has in both cases, upper-cased.
  function caseFolded(bytes) {
    var out = '';
    for (var i = 0; i < bytes.length; ++i) {
      var c = bytes.charCodeAt(i);
      if (c >= 97 && c <= 122) c -= 32;
      var at = FoldLower.indexOf(c);
      if (at >= 0) c = FoldUpper[at];
      out += String.fromCharCode(c);
    }
    return out;
  }
  var fieldBytes = digis.map(function (d) { return d ? toCodePage(d.field) : ''; });
  var foldedFields = fieldBytes.map(caseFolded);

  // The last line whose call equals `key` by the map's rule, else with case left aside; 0: none.
  function matchingLine(key) {
    var upper = padded(mapUpCased(key));
    var found = 0;
    for (var n = 1; n <= digiCount; ++n) if (fieldBytes[n] === upper) found = n;
    if (found) return found;
    var folded = padded(caseFolded(key));
    for (n = 1; n <= digiCount; ++n) if (foldedFields[n] === folded) found = n;
    return found;
  }

  // Edits: a character in, out, wrong, or two neighbours swapped, one each.
  function editDistance(a, b) {
    var d = [];
    for (var i = 0; i <= a.length; ++i) { d.push([i]); }
    for (var j = 1; j <= b.length; ++j) d[0][j] = j;
    for (i = 1; i <= a.length; ++i) {
      for (j = 1; j <= b.length; ++j) {
        d[i][j] = Math.min(d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
        if (i > 1 && j > 1 && a[i - 1] === b[j - 2] && a[i - 2] === b[j - 1])
          d[i][j] = Math.min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
    return d[a.length][b.length];
  }

  // Up to three distinct calls fewest edits (at most three) from `key`, in list order.
  function closestCalls(key) {
    var foldedKey = caseFolded(trimBlanks(key));
    var calls = [];
    var fewest = 4;
    for (var n = 1; n <= digiCount; ++n) {
      var call = trimBlanks(fieldBytes[n]);
      if (call === '') continue;
      var distance = editDistance(foldedKey, caseFolded(call));
      if (distance === 0 || distance > fewest) continue;
      if (distance < fewest) { fewest = distance; calls = []; }
      if (calls.length < 3 && calls.indexOf(call) < 0) calls.push(call);
    }
    return calls.map(fromCodePage);
  }

  // A call without a trailing SSID (-0 to -15): the length before the dash, or 0.
  function callWithoutSsid(key) {
    var dash = key.lastIndexOf('-');
    if (dash <= 0 || dash + 1 === key.length || key.length - dash > 3) return 0;
    var digits = key.slice(dash + 1);
    if (!/^[0-9]+$/.test(digits) || (digits.length === 2 && digits[0] === '0')) return 0;
    return parseInt(digits, 10) <= 15 ? dash : 0;
  }

  // {digi} for a typed call, else {error, closest}; {digi, note} when found without its SSID.
  function lookUpCall(typed) {
    var key = toCodePage(String(typed));
    if (trimBlanks(key) === '') return { digi: 0, error: 'an empty call names no digipeater', closest: [] };
    if (key.length <= CallLength) {
      var found = matchingLine(key);
      if (found) return { digi: found };
    }
    var withoutSsid = callWithoutSsid(key);
    var call = withoutSsid === 0 ? key : key.slice(0, withoutSsid);
    if (call.length > CallLength)
      return { digi: 0, error: typed + ': longer than a call (7 characters)', closest: [] };
    if (withoutSsid !== 0) {
      found = matchingLine(call);
      if (found) return { digi: found, note: typed + ' taken as ' + digis[found].call + ', the call without its SSID' };
    }
    return { digi: 0, error: typed + '? no digipeater has this call', closest: closestCalls(call) };
  }

  // ---- The route search of kestrel-route and F6, step for step.

  var Unreached = 9999;
  var firstLink = new Int32Array(digiCount + 1);
  (function () {
    var previousFrom = 0;
    for (var k = 1; k <= linkCount; ++k) {
      var from = linkFrom[k];
      if (from !== previousFrom && isDigi(from)) firstLink[from] = k;
      previousFrom = from;
    }
  })();

  // Settles digipeaters from `source` until `destination` is settled (true)
  // or the work list runs dry (false). Among equal distances the member
  // nearest the front of the work list wins and new members go to the
  // front: that decides which of equally short routes is found, as in the
  // tools. `avoided[n]` set: n is passed by unless it is the destination.
  function settle(source, destination, avoided, previous, dist) {
    var nextInList = new Int32Array(digiCount + 1);
    for (var n = 1; n <= digiCount; ++n) dist[n] = Unreached;
    dist[source] = 0;
    nextInList[source] = -1;
    var current = source;
    for (;;) {
      if (firstLink[current] !== 0) {
        for (var k = firstLink[current]; k <= linkCount && linkFrom[k] === current; ++k) {
          var t = linkTo[k];
          if (!isDigi(t)) continue;
          if (avoided && t !== destination && avoided[t]) continue;
          var d = dist[current] + linkCost[k];
          if (d < dist[t]) {
            dist[t] = d;
            previous[t] = current;
            if (nextInList[t] === 0) {
              nextInList[t] = nextInList[source];
              nextInList[source] = t;
            }
          }
        }
      }
      if (nextInList[source] < 0) return false;
      var bestBefore = source;
      var before = source;
      for (var m = nextInList[source]; m > 0; before = m, m = nextInList[m]) {
        if (dist[m] < dist[nextInList[bestBefore]]) bestBefore = before;
      }
      var selected = nextInList[bestBefore];
      nextInList[bestBefore] = nextInList[selected];
      if (selected === destination) return true;
      current = selected;
    }
  }

  // The route's digipeater numbers, source first; [] when none.
  function findRoute(source, destination, avoided) {
    var previous = new Int32Array(digiCount + 1);
    var dist = new Int32Array(digiCount + 1);
    if (!settle(source, destination, avoided, previous, dist)) return [];
    var route = [];
    for (var n = destination; ; n = previous[n]) {
      route.push(n);
      if (n === source) break;
    }
    return route.reverse();
  }

  var EarthRadiusKm = 6371.0;
  var Radian = 3.14159265358979323846 / 180.0;
  function greatCircleKm(lat1, lon1, lat2, lon2) {
    var phi1 = lat1 * Radian, phi2 = lat2 * Radian;
    var dphi = phi2 - phi1, dlambda = (lon2 - lon1) * Radian;
    var h = Math.sin(dphi / 2) * Math.sin(dphi / 2) +
            Math.cos(phi1) * Math.cos(phi2) * Math.sin(dlambda / 2) * Math.sin(dlambda / 2);
    return 2 * EarthRadiusKm * Math.asin(Math.sqrt(Math.min(1.0, h)));
  }

  // A route request as kestrel-route takes it: {route: [numbers], hops:
  // [km], totalKm} or {error}; route [] when no route exists.
  function planRoute(fromText, toText, avoidList) {
    var ends = [fromText, toText].map(lookUpCall);
    for (var i = 0; i < 2; ++i) {
      if (!ends[i].digi) return { error: ends[i].error, closest: ends[i].closest };
    }
    if (ends[0].digi === ends[1].digi)
      return { error: fromText + ' and ' + toText + ' name the same digipeater: a route needs two' };
    var avoided = new Uint8Array(digiCount + 1);
    var avoidedNumbers = [];
    for (i = 0; i < avoidList.length; ++i) {
      var found = lookUpCall(avoidList[i]);
      if (!found.digi) return { error: 'avoid: ' + found.error, closest: found.closest };
      if (found.digi === ends[0].digi || found.digi === ends[1].digi)
        return { error: 'avoid: ' + avoidList[i] + ' is an end of the route, not a digipeater on the way' };
      if (!avoided[found.digi]) avoidedNumbers.push(found.digi);
      avoided[found.digi] = 1;
    }
    var route = findRoute(ends[0].digi, ends[1].digi, avoided);
    var hops = [0];
    var total = 0;
    for (i = 1; i < route.length; ++i) {
      var a = digis[route[i - 1]], b = digis[route[i]];
      var km = greatCircleKm(a.lat, a.lon, b.lat, b.lon);
      hops.push(km);
      total += km;
    }
    return { from: ends[0].digi, to: ends[1].digi, avoided: avoidedNumbers, route: route, hops: hops, totalKm: total };
  }

  function avoidParts(avoid) {
    if (avoid === undefined || avoid === null) return [];
    var parts = Array.isArray(avoid) ? avoid : String(avoid).split(',');
    return parts.map(function (s) { return String(s).trim(); }).filter(function (s) { return s !== ''; });
  }

  // ---- Elements.

  function element(tag, attributes, text) {
    var e = document.createElement(tag);
    for (var name in attributes) e.setAttribute(name, attributes[name]);
    if (text !== undefined) e.textContent = text;
    return e;
  }
  var SvgNs = 'http://www.w3.org/2000/svg';
  // The chart's marker of class `c`: TheNet a circle, FlexNet a square, BBS a
  // triangle, others a diamond, `size` pixels across.
  function markerSvg(c, size) {
    var svg = document.createElementNS(SvgNs, 'svg');
    svg.setAttribute('width', size);
    svg.setAttribute('height', size);
    svg.setAttribute('viewBox', '-11 -11 22 22');
    svg.setAttribute('aria-hidden', 'true');
    var shape;
    if (c === 0) {
      shape = document.createElementNS(SvgNs, 'circle');
      shape.setAttribute('r', '8.5');
    } else if (c === 1) {
      shape = document.createElementNS(SvgNs, 'rect');
      shape.setAttribute('x', '-7.5'); shape.setAttribute('y', '-7.5');
      shape.setAttribute('width', '15'); shape.setAttribute('height', '15');
    } else {
      shape = document.createElementNS(SvgNs, 'polygon');
      shape.setAttribute('points', c === 2 ? '0,-10 9.5,7 -9.5,7' : '0,-10 8,0 0,10 -8,0');
    }
    shape.setAttribute('fill', classes[c].colour);
    shape.setAttribute('stroke', '#000');
    shape.setAttribute('stroke-width', '1.8');
    svg.appendChild(shape);
    return svg;
  }
  function callButton(n) {
    var b = element('button', { type: 'button', 'class': 'call' }, digis[n].call);
    b.addEventListener('click', function () { showDigi(n); });
    return b;
  }
  function callList(numbers) {
    var ul = element('ul', { 'class': 'calls' });
    numbers.forEach(function (n) { var li = element('li'); li.appendChild(callButton(n)); ul.appendChild(li); });
    return ul;
  }
  function replaceContent(target, nodes) {
    while (target.firstChild) target.removeChild(target.firstChild);
    nodes.forEach(function (node) { target.appendChild(node); });
  }
  function km(value) { return value.toFixed(1); }

  var head = document.getElementById('list-name');
  head.textContent = net.name;
  document.getElementById('list-date').textContent = net.date;
  document.title = net.name + ' \u2013 KESTREL';
  var callOptions = document.getElementById('calls');
  digis.forEach(function (d) { if (d && d.call !== '') callOptions.appendChild(element('option', { value: d.call })); });

  // ---- The map.

  var map = L.map('map', { zoomSnap: 0.25, preferCanvas: true, minZoom: 1, maxZoom: 14 });
  map.attributionControl.setPrefix('Leaflet (BSD-2-Clause)');
  map.attributionControl.addAttribution('Natural Earth ' + geo.scale);
  L.control.scale({ imperial: false }).addTo(map);
  var canvas = L.canvas({ padding: 0.5 });
  var located = digis.filter(function (d) { return d && isLocated(d); });
  if (located.length > 0) {
    map.fitBounds(L.latLngBounds(located.map(function (d) { return [d.lat, d.lon]; })), { padding: [20, 20] });
  } else {
    map.fitBounds([[geo.box[1], geo.box[0]], [geo.box[3], geo.box[2]]]);
  }

  function decodeLines(lines) {
    return lines.map(function (line) {
      var x = 0, y = 0, points = [];
      for (var i = 0; i < line.length; i += 2) {
        x += line[i]; y += line[i + 1];
        points.push([y * geo.step, x * geo.step]);
      }
      return points;
    });
  }
  L.polygon(decodeLines(geo.land), {
    renderer: canvas, interactive: false, color: '#6d8aa0', weight: 0.8, fillColor: '#f2eee3', fillOpacity: 1
  }).addTo(map);
  L.polyline(decodeLines(geo.borders), {
    renderer: canvas, interactive: false, color: '#9a8f86', weight: 0.8, dashArray: '4 2'
  }).addTo(map);
  var bothWaysLinks = L.polyline([], { renderer: canvas, interactive: false, color: '#333', weight: 1.2, opacity: 0.75 }).addTo(map);
  var oneSidedLinks = L.polyline([], { renderer: canvas, interactive: false, color: '#333', weight: 1.2, opacity: 0.75, dashArray: '5 4' }).addTo(map);
  var routeLine = L.polyline([], { renderer: canvas, interactive: false, color: '#d00', weight: 5, opacity: 0.8 }).addTo(map);

  var markers = [null];
  var markerSize = 14;
  for (var n = 1; n <= digiCount; ++n) {
    var d = digis[n];
    if (!isLocated(d)) { markers.push(null); continue; }
    var icon = L.divIcon({ className: 'digi', html: markerSvg(d.classIndex, markerSize), iconSize: [markerSize, markerSize] });
    var marker = L.marker([d.lat, d.lon], { icon: icon, keyboard: false, title: d.call, alt: d.call, riseOnHover: true });
    marker.on('click', (function (n) { return function () { showDigi(n); }; })(n));
    marker.addTo(map);
    var markerElement = marker.getElement();
    markerElement.setAttribute('data-call', d.call);
    markerElement.setAttribute('data-number', String(n));
    markers.push(marker);
  }


  // ---- The popup of a digipeater.

  function popupContent(n) {
    var d = digis[n];
    var box = element('div', { 'class': 'popup' });
    box.appendChild(element('h3', {}, d.call));
    var dl = element('dl');
    function row(term, value) { dl.appendChild(element('dt', {}, term)); dl.appendChild(element('dd', {}, value)); }
    row('Locator', d.locator);
    row('Kind', classes[d.classIndex].name + ' (' + d.kind + ')');
    row('Frequency', d.frequency === '' ? '\u2013' : d.frequency + ' MHz');
    row('Description', d.description);
    box.appendChild(dl);
    var links = linked[n].slice();
    box.appendChild(element('p', { 'class': 'message' }, links.length === 0 ? 'No links' : 'Links:'));
    if (links.length > 0) box.appendChild(callList(links));
    var routeButtons = element('p');
    var fromHere = element('button', { type: 'button' }, 'Route from here');
    fromHere.addEventListener('click', function () { document.getElementById('route-from').value = d.call; document.getElementById('route-to').focus(); });
    var toHere = element('button', { type: 'button' }, 'Route to here');
    toHere.addEventListener('click', function () { document.getElementById('route-to').value = d.call; document.getElementById('route-from').focus(); });
    routeButtons.appendChild(fromHere);
    routeButtons.appendChild(document.createTextNode(' '));
    routeButtons.appendChild(toHere);
    box.appendChild(routeButtons);
    return box;
  }

  var foundMarker = null;
  function showDigi(n) {
    if (foundMarker) foundMarker.getElement().classList.remove('found');
    foundMarker = markers[n];
    if (!foundMarker) return;
    foundMarker.getElement().classList.add('found');
    if (!map.getBounds().contains(foundMarker.getLatLng())) map.panTo(foundMarker.getLatLng(), { animate: false });
    L.popup({ maxWidth: 320, autoPanPadding: [10, 10] }).setLatLng(foundMarker.getLatLng()).setContent(popupContent(n)).openOn(map);
  }

  // ---- Filters.

  var bandSelect = document.getElementById('band');
  var kindSelect = document.getElementById('kind');
  var filterState = { band: '', kind: '' };
  function passes(d, band, kind) {
    return (band === '' || d.band === band) && (kind === '' || classes[d.classIndex].name === kind);
  }
  function countWhere(band, kind) {
    var count = 0;
    for (var n = 1; n <= digiCount; ++n) if (isLocated(digis[n]) && passes(digis[n], band, kind)) ++count;
    return count;
  }
  function fillSelect(select, all, values, count) {
    var chosen = select.value;
    replaceContent(select, [element('option', { value: '' }, all + ' (' + count('') + ')')].concat(values.map(function (v) {
      return element('option', { value: v }, v + ' (' + count(v) + ')');
    })));
    select.value = chosen;
  }
  function applyFilter() {
    var shown = 0;
    for (var n = 1; n <= digiCount; ++n) {
      if (!markers[n]) continue;
      var visible = passes(digis[n], filterState.band, filterState.kind);
      markers[n].getElement().classList.toggle('hidden', !visible);
      if (visible) ++shown;
    }
    var solid = [], dashed = [];
    pairs.forEach(function (pair) {
      var a = digis[pair.from], b = digis[pair.to];
      if (!isLocated(a) || !isLocated(b)) return;
      if (!passes(a, filterState.band, filterState.kind) || !passes(b, filterState.band, filterState.kind)) return;
      (pair.bothWays ? solid : dashed).push([[a.lat, a.lon], [b.lat, b.lon]]);
    });
    bothWaysLinks.setLatLngs(solid);
    oneSidedLinks.setLatLngs(dashed);
    fillSelect(bandSelect, 'All bands', net.bands, function (v) { return countWhere(v, filterState.kind); });
    fillSelect(kindSelect, 'All kinds', classes.map(function (c) { return c.name; }), function (v) { return countWhere(filterState.band, v); });
    document.getElementById('shown').textContent = shown + ' of ' + located.length + ' digipeaters shown';
    return shown;
  }
  function setFilter(band, kind) {
    filterState.band = band || '';
    filterState.kind = kind || '';
    bandSelect.value = filterState.band;
    kindSelect.value = filterState.kind;
    return applyFilter();
  }
  bandSelect.addEventListener('change', function () { setFilter(bandSelect.value, filterState.kind); });
  kindSelect.addEventListener('change', function () { setFilter(filterState.band, kindSelect.value); });

  // ---- Legend.

  (function () {
    var legend = document.getElementById('legend');
    var counts = [0, 0, 0, 0];
    located.forEach(function (d) { counts[d.classIndex]++; });
    classes.forEach(function (c, i) {
      var li = element('li');
      li.appendChild(markerSvg(i, 14));
      li.appendChild(document.createTextNode(c.name + ': ' + counts[i]));
      legend.appendChild(li);
    });
    function lineItem(text, colour, width, dash) {
      var li = element('li');
      var svg = document.createElementNS(SvgNs, 'svg');
      svg.setAttribute('width', '24'); svg.setAttribute('height', '10'); svg.setAttribute('aria-hidden', 'true');
      var line = document.createElementNS(SvgNs, 'line');
      line.setAttribute('x1', '1'); line.setAttribute('y1', '5'); line.setAttribute('x2', '23'); line.setAttribute('y2', '5');
      line.setAttribute('stroke', colour); line.setAttribute('stroke-width', width);
      if (dash) line.setAttribute('stroke-dasharray', dash);
      svg.appendChild(line);
      li.appendChild(svg);
      li.appendChild(document.createTextNode(text));
      legend.appendChild(li);
    }
    var oneSided = pairs.filter(function (p) { return !p.bothWays; }).length;
    lineItem('Link, listed by both: ' + (pairs.length - oneSided), '#333', 1.5);
    lineItem('Link, listed by one side only: ' + oneSided, '#333', 1.5, '4 3');
    lineItem('Route', '#d00', 4);
  })();

  // ---- Search.

  var searchResult = document.getElementById('search-result');
  function find(typed) {
    var found = lookUpCall(typed);
    if (found.digi) {
      var nodes = [element('p', { 'class': 'message' }, found.note ? found.note : 'Found:'), callList([found.digi])];
      if (!markers[found.digi]) nodes.push(element('p', { 'class': 'message' }, 'It has no position on the map.'));
      replaceContent(searchResult, nodes);
      showDigi(found.digi);
      return { call: digis[found.digi].call, closest: [] };
    }
    var shown = [element('p', { 'class': 'message' }, found.error + (found.closest.length ? '; did you mean:' : ''))];
    if (found.closest.length) shown.push(callList(found.closest.map(function (call) { return lookUpCall(call).digi; })));
    replaceContent(searchResult, shown);
    return { call: null, closest: found.closest };
  }
  document.getElementById('search-form').addEventListener('submit', function (event) {
    event.preventDefault();
    find(document.getElementById('search').value);
  });

  // ---- Route finder.

  var routeResult = document.getElementById('route-result');
  function showRoute(plan, fromText, toText) {
    if (plan.error) {
      routeLine.setLatLngs([]);
      var nodes = [element('p', { 'class': 'message' }, plan.error + (plan.closest && plan.closest.length ? '; did you mean:' : ''))];
      if (plan.closest && plan.closest.length) nodes.push(callList(plan.closest.map(function (call) { return lookUpCall(call).digi; })));
      replaceContent(routeResult, nodes);
      return;
    }
    var without = plan.avoided.length ? ' without ' + plan.avoided.map(function (n) { return digis[n].call; }).join(', ') : '';
    if (plan.route.length === 0) {
      routeLine.setLatLngs([]);
      replaceContent(routeResult, [element('p', { 'class': 'message' },
        'No route from ' + digis[plan.from].call + ' to ' + digis[plan.to].call + without + '.')]);
      return;
    }
    var table = element('table', { 'class': 'hops' });
    table.appendChild(element('caption', {}, 'Route from ' + digis[plan.from].call + ' to ' + digis[plan.to].call + without));
    var headRow = element('tr');
    ['#', 'Call', 'km', 'MHz'].forEach(function (t, i) { headRow.appendChild(element('th', i === 1 ? { scope: 'col' } : { scope: 'col', 'class': 'number' }, t)); });
    table.appendChild(element('thead')).appendChild(headRow);
    var body = table.appendChild(element('tbody'));
    plan.route.forEach(function (n, i) {
      var tr = element('tr');
      tr.appendChild(element('td', { 'class': 'number' }, String(i + 1)));
      var cell = element('td');
      cell.appendChild(callButton(n));
      tr.appendChild(cell);
      tr.appendChild(element('td', { 'class': 'number' }, i === 0 ? '\u2013' : km(plan.hops[i])));
      tr.appendChild(element('td', { 'class': 'number' }, digis[n].frequency));
      body.appendChild(tr);
    });
    var foot = table.appendChild(element('tfoot')).appendChild(element('tr'));
    foot.appendChild(element('td', { colspan: '2' }, (plan.route.length - 1) + ' hops'));
    foot.appendChild(element('td', { 'class': 'number' }, km(plan.totalKm)));
    foot.appendChild(element('td'));
    replaceContent(routeResult, [table]);
    var points = plan.route.filter(function (n) { return isLocated(digis[n]); }).map(function (n) { return [digis[n].lat, digis[n].lon]; });
    routeLine.setLatLngs(points);
    if (points.length > 1) map.fitBounds(routeLine.getBounds(), { padding: [30, 30], maxZoom: Math.max(map.getZoom(), 9), animate: false });
  }
  document.getElementById('route-form').addEventListener('submit', function (event) {
    event.preventDefault();
    var fromText = document.getElementById('route-from').value;
    var toText = document.getElementById('route-to').value;
    showRoute(planRoute(fromText, toText, avoidParts(document.getElementById('route-avoid').value)), fromText, toText);
  });
  document.getElementById('route-clear').addEventListener('click', function () {
    ['route-from', 'route-to', 'route-avoid'].forEach(function (id) { document.getElementById(id).value = ''; });
    routeLine.setLatLngs([]);
    replaceContent(routeResult, []);
  });

  // ---- The panel folds away on a small screen.

  var panel = document.getElementById('panel');
  var fold = document.getElementById('fold');
  function setFolded(folded) {
    panel.classList.toggle('folded', folded);
    fold.setAttribute('aria-expanded', folded ? 'false' : 'true');
    fold.textContent = folded ? 'Search, filters, route' : 'Hide panel';
  }
  fold.addEventListener('click', function () { setFolded(!panel.classList.contains('folded')); });
  setFolded(window.matchMedia('(max-width: 700px)').matches);

  // The printed page keeps the view: the map is measured again for the
  // paper and back, about the same centre and zoom.
  var viewBeforePrint = null;
  function measureForPrint(printing) {
    if (printing) viewBeforePrint = { center: map.getCenter(), zoom: map.getZoom() };
    map.invalidateSize({ pan: false });
    if (viewBeforePrint) map.setView(viewBeforePrint.center, viewBeforePrint.zoom, { animate: false });
  }
  window.addEventListener('beforeprint', function () { measureForPrint(true); });
  window.addEventListener('afterprint', function () { measureForPrint(false); });
  window.matchMedia('print').addListener(function (query) { measureForPrint(query.matches); });

  setFilter('', '');

  // ---- The script interface, for tests and for pages that embed this one.

  window.kestrel = {
    // The calls of the fewest-hop route, source first, as kestrel-route gives
    // it; null when there is none or the request names no such digipeaters.
    route: function (from, to, avoid) {
      var plan = planRoute(String(from), String(to), avoidParts(avoid));
      if (plan.error || plan.route.length === 0) return null;
      return plan.route.map(function (n) { return digis[n].call; });
    },
    // What the search box does; {call} when found, else {call: null, closest}.
    find: function (call) {
      document.getElementById('search').value = String(call);
      return find(String(call));
    },
    // What the filter controls do: band name ("70 cm") and class ("FlexNet"),
    // each empty or left out for all; gives the number now shown.
    filter: function (options) {
      options = options || {};
      return setFilter(options.band || '', options.kind || '');
    },
    // The calls whose markers are now shown, in list order.
    visible: function () {
      var calls = [];
      for (var n = 1; n <= digiCount; ++n) {
        if (markers[n] && passes(digis[n], filterState.band, filterState.kind)) calls.push(digis[n].call);
      }
      return calls;
    },
    map: map,
    readyMs: performance.now()
  };
  document.documentElement.setAttribute('data-ready', 'true');
})();
