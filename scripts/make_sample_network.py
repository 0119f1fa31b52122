#!/usr/bin/env python3
"""Writes the bundled sample network, sample/digimap.dat.

Every digipeater stands at the locator of a real town from the table below;
calls follow the national formats, links join neighbours some 30 to 80 km
apart and are listed on both sides. The output is the same on every run.

Usage: scripts/make_sample_network.py [OUTPUT]   (default: sample/digimap.dat)
"""

import bisect
import math
import os
import sys
import unicodedata

# Region code, town, latitude, longitude. Regions: DE Germany; CH Switzerland;
# AT<n> Austria with its call district; LU Luxembourg; BE Belgium;
# NL Netherlands; FR France; FRI Corsica; ES<n> northern Spain with its call
# district; EN England; ENI the Channel Islands. The islands (FRI, ENI and
# Helgoland) get links only among themselves.
TOWNS = """
DE Flensburg 54.78 9.44
DE Husum 54.48 9.05
DE Westerland 54.91 8.31
DE Schleswig 54.52 9.57
DE Kiel 54.32 10.14
DE Rendsburg 54.30 9.66
DE Heide 54.20 9.10
DE Lübeck 53.87 10.69
DE Oldenburg in Holstein 54.29 10.88
DE Itzehoe 53.93 9.52
DE Bad Segeberg 53.94 10.31
DE Stade 53.60 9.48
DE Hamburg 53.55 9.99
DE Ahrensburg 53.67 10.24
DE Ratzeburg 53.70 10.77
DE Buxtehude 53.48 9.70
DE Bremerhaven 53.55 8.58
DE Bremen 53.08 8.80
DE Wilhelmshaven 53.53 8.11
DE Emden 53.37 7.21
DE Norden 53.60 7.21
DE Leer 53.23 7.45
DE Delmenhorst 53.05 8.63
DE Cloppenburg 52.85 8.05
DE Meppen 52.69 7.29
DE Lingen 52.52 7.32
DE Vechta 52.73 8.29
DE Diepholz 52.61 8.37
DE Verden 52.92 9.23
DE Rotenburg (Wümme) 53.11 9.40
DE Uelzen 52.97 10.56
DE Celle 52.62 10.08
DE Wolfsburg 52.42 10.78
DE Braunschweig 52.27 10.52
DE Hannover 52.37 9.74
DE Hameln 52.10 9.36
DE Hildesheim 52.15 9.95
DE Goslar 51.91 10.43
DE Wolfenbüttel 52.16 10.54
DE Northeim 51.71 10.00
DE Göttingen 51.54 9.93
DE Braunlage 51.73 10.61
DE Holzminden 51.83 9.45
DE Bielefeld 52.02 8.53
DE Minden 52.29 8.92
DE Detmold 51.94 8.88
DE Paderborn 51.72 8.75
DE Münster 51.96 7.63
DE Rheine 52.28 7.44
DE Bocholt 51.84 6.61
DE Borken 51.84 6.86
DE Warendorf 51.95 7.99
DE Hamm 51.68 7.82
DE Lippstadt 51.67 8.35
DE Brilon 51.39 8.57
DE Meschede 51.35 8.28
DE Winterberg 51.19 8.53
DE Bochum 51.48 7.22
DE Essen 51.46 7.01
DE Wesel 51.66 6.62
DE Kleve 51.79 6.14
DE Mönchengladbach 51.19 6.44
DE Düsseldorf 51.23 6.78
DE Hagen 51.36 7.47
DE Lüdenscheid 51.22 7.63
DE Siegen 50.88 8.02
DE Gummersbach 51.03 7.56
DE Köln 50.94 6.96
DE Leverkusen 51.03 6.98
DE Bergisch Gladbach 50.99 7.13
DE Aachen 50.78 6.08
DE Düren 50.80 6.48
DE Heinsberg 51.06 6.10
DE Bonn 50.74 7.10
DE Siegburg 50.80 7.21
DE Prüm 50.21 6.42
DE Daun 50.20 6.83
DE Trier 49.75 6.64
DE Wittlich 49.99 6.89
DE Mayen 50.33 7.22
DE Koblenz 50.36 7.59
DE Montabaur 50.44 7.83
DE Limburg 50.39 8.06
DE Idar-Oberstein 49.71 7.31
DE Kaiserslautern 49.44 7.77
DE Saarbrücken 49.23 7.00
DE Saarlouis 49.31 6.75
DE St. Wendel 49.47 7.17
DE Homburg (Saar) 49.33 7.34
DE Landau 49.20 8.12
DE Neustadt/Weinstraße 49.35 8.14
DE Mannheim 49.49 8.47
DE Worms 49.63 8.36
DE Wiesbaden 50.08 8.24
DE Bingen 49.97 7.90
DE Frankfurt am Main 50.11 8.68
DE Offenbach 50.10 8.77
DE Hanau 50.13 8.92
DE Bensheim 49.68 8.62
DE Heidelberg 49.40 8.69
DE Aschaffenburg 49.98 9.15
DE Gießen 50.58 8.68
DE Wetzlar 50.56 8.50
DE Friedberg (Hessen) 50.34 8.76
DE Bad Hersfeld 50.87 9.71
DE Kassel 51.31 9.48
DE Eschwege 51.19 10.05
DE Frankenberg (Eder) 51.06 8.80
DE Schlüchtern 50.35 9.53
DE Würzburg 49.79 9.95
DE Bad Kissingen 50.20 10.08
DE Bad Neustadt 50.32 10.21
DE Bamberg 49.89 10.89
DE Bayreuth 49.94 11.58
DE Kulmbach 50.10 11.45
DE Kronach 50.24 11.33
DE Weiden 49.68 12.16
DE Amberg 49.44 11.86
DE Nürnberg 49.45 11.08
DE Erlangen 49.60 11.00
DE Fürth 49.48 10.99
DE Rothenburg ob der Tauber 49.38 10.18
DE Neumarkt 49.28 11.46
DE Cham 49.22 12.67
DE Regensburg 49.01 12.10
DE Deggendorf 48.84 12.96
DE Passau 48.57 13.43
DE Landshut 48.54 12.15
DE Ingolstadt 48.77 11.43
DE Donauwörth 48.72 10.78
DE Weißenburg 49.03 10.97
DE Augsburg 48.37 10.90
DE München 48.14 11.58
DE Erding 48.31 11.91
DE Dachau 48.26 11.43
DE Fürstenfeldbruck 48.18 11.25
DE Landsberg am Lech 48.05 10.87
DE Altötting 48.23 12.68
DE Rosenheim 47.86 12.12
DE Garmisch-Partenkirchen 47.49 11.10
DE Weilheim 47.84 11.14
DE Berchtesgaden 47.63 13.00
DE Kempten 47.73 10.32
DE Memmingen 47.99 10.18
DE Füssen 47.57 10.70
DE Lindau 47.55 9.68
DE Sonthofen 47.52 10.28
DE Ulm 48.40 9.99
DE Ravensburg 47.78 9.61
DE Friedrichshafen 47.65 9.48
DE Konstanz 47.66 9.18
DE Singen 47.76 8.84
DE Sigmaringen 48.09 9.22
DE Villingen-Schwenningen 48.06 8.46
DE Rottweil 48.17 8.63
DE Freiburg im Breisgau 47.99 7.85
DE Lörrach 47.61 7.66
DE Waldshut 47.62 8.21
DE Offenburg 48.47 7.94
DE Lahr 48.34 7.87
DE Karlsruhe 49.01 8.40
DE Pforzheim 48.89 8.70
DE Freudenstadt 48.46 8.41
DE Tübingen 48.52 9.06
DE Stuttgart 48.78 9.18
DE Ludwigsburg 48.90 9.19
DE Göppingen 48.70 9.65
DE Heilbronn 49.14 9.22
DE Aalen 48.84 10.09
DE Heidenheim 48.68 10.15
DE Bad Mergentheim 49.49 9.77
DE Wertheim 49.76 9.52
DE Wismar 53.89 11.47
DE Rostock 54.09 12.13
DE Stralsund 54.31 13.09
DE Bergen auf Rügen 54.42 13.43
DE Greifswald 54.10 13.38
DE Güstrow 53.79 12.17
DE Waren (Müritz) 53.52 12.68
DE Ludwigslust 53.33 11.50
DE Pasewalk 53.51 13.99
DE Prenzlau 53.32 13.86
DE Wittenberge 53.00 11.75
DE Eberswalde 52.83 13.82
DE Schwedt 53.06 14.28
DE Berlin 52.52 13.40
DE Berlin-Spandau 52.54 13.20
DE Potsdam 52.39 13.06
DE Frankfurt (Oder) 52.34 14.55
DE Fürstenwalde 52.36 14.06
DE Cottbus 51.76 14.33
DE Lübben 51.94 13.89
DE Luckenwalde 52.09 13.17
DE Stendal 52.61 11.86
DE Salzwedel 52.85 11.15
DE Burg bei Magdeburg 52.27 11.86
DE Halberstadt 51.90 11.05
DE Quedlinburg 51.79 11.15
DE Bernburg 51.79 11.74
DE Wittenberg 51.87 12.65
DE Halle (Saale) 51.48 11.97
DE Merseburg 51.35 11.99
DE Naumburg 51.15 11.81
DE Leipzig 51.34 12.37
DE Torgau 51.56 13.01
DE Döbeln 51.12 13.12
DE Meißen 51.16 13.47
DE Dresden 51.05 13.74
DE Bautzen 51.18 14.42
DE Görlitz 51.15 14.99
DE Zittau 50.90 14.81
DE Chemnitz 50.83 12.92
DE Annaberg-Buchholz 50.58 13.00
DE Zwickau 50.72 12.50
DE Aue 50.59 12.70
DE Gera 50.88 12.08
DE Jena 50.93 11.59
DE Weimar 50.98 11.33
DE Gotha 50.95 10.70
DE Eisenach 50.98 10.32
DE Nordhausen 51.50 10.79
DE Sondershausen 51.37 10.87
DE Meiningen 50.57 10.42
DE Ilmenau 50.68 10.91
DE Sonneberg 50.36 11.17
DE Pößneck 50.69 11.59
DE Helgoland 54.18 7.89
CH Basel 47.56 7.59
CH Liestal 47.48 7.73
CH La Chaux-de-Fonds 47.10 6.83
CH Neuchâtel 46.99 6.93
CH Solothurn 47.21 7.54
CH Olten 47.35 7.90
CH Baden 47.47 8.31
CH Zürich 47.38 8.54
CH Schaffhausen 47.70 8.63
CH Frauenfeld 47.56 8.90
CH Wil 47.46 9.05
CH Rapperswil 47.23 8.82
CH Chur 46.85 9.53
CH Davos 46.80 9.84
CH Zug 47.17 8.52
CH Luzern 47.05 8.31
CH Altdorf 46.88 8.64
CH Sarnen 46.90 8.25
CH Bern 46.95 7.45
CH Thun 46.76 7.63
CH Interlaken 46.69 7.86
CH Fribourg 46.80 7.16
CH Lausanne 46.52 6.63
CH Genève 46.20 6.14
CH Nyon 46.38 6.24
CH Sion 46.23 7.36
CH Martigny 46.10 7.07
CH Bellinzona 46.19 9.02
CH Lugano 46.00 8.95
AT9 Bregenz 47.50 9.75
AT9 Feldkirch 47.24 9.60
AT9 Bludenz 47.15 9.82
AT7 Landeck 47.14 10.57
AT7 Imst 47.24 10.74
AT7 Reutte 47.49 10.72
AT7 Innsbruck 47.27 11.40
AT7 Schwaz 47.35 11.71
AT7 Wörgl 47.49 12.06
AT7 Kufstein 47.58 12.17
AT7 Kitzbühel 47.45 12.39
AT7 Lienz 46.83 12.77
AT2 Zell am See 47.32 12.80
AT2 St. Johann im Pongau 47.35 13.20
AT2 Salzburg 47.81 13.04
AT2 Hallein 47.68 13.10
AT2 Tamsweg 47.13 13.81
AT5 Braunau am Inn 48.26 13.03
AT5 Ried im Innkreis 48.21 13.49
AT5 Schärding 48.46 13.43
AT5 Vöcklabruck 48.00 13.66
AT5 Gmunden 47.92 13.80
AT5 Bad Ischl 47.71 13.62
AT5 Wels 48.16 14.03
AT5 Linz 48.31 14.29
AT5 Freistadt 48.51 14.50
AT5 Steyr 48.04 14.42
AT5 Kirchdorf an der Krems 47.91 14.12
AT6 Liezen 47.57 14.24
AT8 Spittal an der Drau 46.80 13.50
AT8 Villach 46.61 13.85
AT8 Klagenfurt 46.62 14.31
AT8 Feldkirchen in Kärnten 46.72 14.09
AT8 St. Veit an der Glan 46.77 14.36
AT3 Gmünd 48.77 14.98
LU Luxembourg 49.61 6.13
LU Ettelbruck 49.85 6.10
LU Clervaux 50.05 6.03
BE Oostende 51.23 2.92
BE Brugge 51.21 3.22
BE Knokke 51.35 3.29
BE Ieper 50.85 2.89
BE Kortrijk 50.83 3.26
BE Aalst 50.94 4.04
BE Antwerpen 51.22 4.40
BE Mechelen 51.03 4.48
BE Turnhout 51.32 4.95
BE Geel 51.16 4.99
BE Bruxelles 50.85 4.35
BE Hasselt 50.93 5.34
BE Genk 50.97 5.50
BE Tongeren 50.78 5.46
BE Liège 50.63 5.57
BE Spa 50.49 5.86
BE Namur 50.47 4.87
BE Charleroi 50.41 4.44
BE Mons 50.45 3.95
BE Tournai 50.61 3.39
BE Marche-en-Famenne 50.23 5.34
BE Bastogne 50.00 5.72
BE Arlon 49.68 5.82
BE Libramont 49.92 5.38
BE Chimay 50.05 4.32
NL Vlissingen 51.44 3.57
NL Middelburg 51.50 3.61
NL Zierikzee 51.65 3.92
NL Bergen op Zoom 51.49 4.29
NL Tilburg 51.56 5.09
NL Eindhoven 51.44 5.48
NL Venlo 51.37 6.17
NL Roermond 51.19 5.99
NL Maastricht 50.85 5.69
NL Heerlen 50.89 5.98
NL 's-Hertogenbosch 51.69 5.30
NL Nijmegen 51.84 5.86
NL Arnhem 51.98 5.91
NL Apeldoorn 52.21 5.97
NL Deventer 52.26 6.16
NL Hengelo 52.27 6.79
NL Almelo 52.36 6.66
NL Emmen 52.79 6.90
NL Assen 52.99 6.56
NL Delfzijl 53.33 6.92
NL Leeuwarden 53.20 5.79
NL Heerenveen 52.96 5.92
NL Den Helder 52.96 4.76
NL Hoorn 52.64 5.06
NL Lelystad 52.52 5.47
NL Utrecht 52.09 5.12
NL Amsterdam 52.37 4.90
NL Leiden 52.16 4.49
NL Den Haag 52.08 4.31
NL Dordrecht 51.81 4.67
NL Gouda 52.01 4.71
FR Dunkerque 51.03 2.38
FR Calais 50.95 1.86
FR Boulogne-sur-Mer 50.73 1.61
FR Lille 50.63 3.06
FR Valenciennes 50.36 3.52
FR Maubeuge 50.28 3.97
FR Amiens 49.89 2.30
FR Laon 49.56 3.62
FR Sedan 49.70 4.94
FR Reims 49.26 4.03
FR Châlons-en-Champagne 48.96 4.36
FR Soissons 49.38 3.32
FR Beauvais 49.43 2.08
FR Rouen 49.44 1.10
FR Dieppe 49.92 1.08
FR Le Havre 49.49 0.11
FR Évreux 49.02 1.15
FR Caen 49.18 -0.37
FR Bayeux 49.28 -0.70
FR Cherbourg 49.64 -1.62
FR Saint-Lô 49.12 -1.09
FR Avranches 48.68 -1.36
FR Saint-Brieuc 48.51 -2.76
FR Morlaix 48.58 -3.83
FR Lorient 47.75 -3.37
FR Pontivy 48.07 -2.96
FR Rennes 48.11 -1.68
FR Fougères 48.35 -1.20
FR Alençon 48.43 0.09
FR Chartres 48.45 1.49
FR Paris 48.86 2.35
FR Versailles 48.80 2.13
FR Melun 48.54 2.66
FR Dreux 48.74 1.37
FR Orléans 47.90 1.91
FR Blois 47.59 1.33
FR Tours 47.39 0.69
FR Angers 47.47 -0.55
FR Nantes 47.22 -1.55
FR Saint-Nazaire 47.27 -2.21
FR La Roche-sur-Yon 46.67 -1.43
FR Niort 46.32 -0.46
FR Rochefort 45.94 -0.96
FR Poitiers 46.58 0.34
FR Angoulême 45.65 0.16
FR Limoges 45.83 1.26
FR Guéret 46.17 1.87
FR Bourges 47.08 2.40
FR Nevers 46.99 3.16
FR Moulins 46.57 3.33
FR Clermont-Ferrand 45.78 3.08
FR Le Puy-en-Velay 45.04 3.88
FR Roanne 46.04 4.07
FR Lyon 45.76 4.84
FR Villefranche-sur-Saône 45.99 4.72
FR Chalon-sur-Saône 46.78 4.85
FR Dijon 47.32 5.04
FR Beaune 47.02 4.84
FR Sens 48.20 3.28
FR Chaumont 48.11 5.14
FR Saint-Dizier 48.64 4.95
FR Verdun 49.16 5.38
FR Thionville 49.36 6.17
FR Épinal 48.17 6.45
FR Sarreguemines 49.11 7.07
FR Strasbourg 48.58 7.75
FR Colmar 48.08 7.36
FR Belfort 47.64 6.86
FR Vesoul 47.62 6.15
FR Besançon 47.24 6.02
FR Pontarlier 46.90 6.35
FR Dole 47.09 5.49
FR Annecy 45.90 6.13
FR Chambéry 45.56 5.92
FR Grenoble 45.19 5.72
FR Valence 44.93 4.89
FR Briançon 44.90 6.64
FR Nice 43.70 7.27
FR Draguignan 43.54 6.46
FR Marseille 43.30 5.37
FR Avignon 43.95 4.81
FR Montélimar 44.56 4.75
FR Alès 44.13 4.08
FR Arles 43.68 4.63
FR Montpellier 43.61 3.88
FR Sète 43.40 3.70
FR Narbonne 43.18 3.00
FR Perpignan 42.70 2.90
FR Carcassonne 43.21 2.35
FR Castres 43.61 2.24
FR Rodez 44.35 2.57
FR Mende 44.52 3.50
FR Toulouse 43.60 1.44
FR Montauban 44.02 1.35
FR Figeac 44.61 2.03
FR Tulle 45.27 1.77
FR Bergerac 44.85 0.48
FR Auch 43.65 0.59
FR Lourdes 43.09 -0.05
FR Saint-Gaudens 43.11 0.72
FR Dax 43.71 -1.05
FR Bayonne 43.49 -1.47
FR Arcachon 44.66 -1.17
FR Bordeaux 44.84 -0.58
FR Libourne 44.92 -0.24
FR Marmande 44.50 0.17
FR Oloron-Sainte-Marie 43.19 -0.61
FRI Bastia 42.70 9.45
FRI Calvi 42.57 8.76
FRI Corte 42.31 9.15
FRI Saint-Florent 42.68 9.30
ES3 Figueres 42.27 2.96
ES3 Olot 42.18 2.49
ES3 Puigcerdà 42.43 1.93
ES3 La Seu d'Urgell 42.36 1.46
ES3 Vielha 42.70 0.80
ES3 Ripoll 42.20 2.19
ES2 Huesca 42.14 -0.41
ES2 Jaca 42.57 -0.55
ES2 Barbastro 42.04 0.13
ES2 Pamplona 42.82 -1.64
ES2 Tudela 42.06 -1.60
ES2 Estella 42.67 -2.03
ES2 Vitoria-Gasteiz 42.85 -2.67
ES2 Donostia-San Sebastián 43.32 -1.98
ES2 Irún 43.34 -1.79
ES2 Bilbao 43.26 -2.93
ES2 Durango 43.17 -2.63
ES2 Miranda de Ebro 42.69 -2.95
ES1 Burgos 42.34 -3.70
ES1 Santander 43.46 -3.80
ES1 Torrelavega 43.35 -4.05
ES1 Reinosa 43.00 -4.14
ES1 Aguilar de Campoo 42.79 -4.26
ES1 Briviesca 42.55 -3.32
EN Dover 51.13 1.31
EN Canterbury 51.28 1.08
EN Ashford 51.15 0.87
EN Eastbourne 50.77 0.28
EN Brighton 50.82 -0.14
EN Tunbridge Wells 51.13 0.26
EN Chatham 51.38 0.53
EN London 51.51 -0.13
EN Croydon 51.37 -0.10
EN Reading 51.45 -0.97
EN Swindon 51.56 -1.78
EN Basingstoke 51.27 -1.09
EN Southampton 50.91 -1.40
EN Chichester 50.84 -0.78
EN Bournemouth 50.72 -1.88
EN Yeovil 50.94 -2.63
EN Exeter 50.72 -3.53
EN Plymouth 50.38 -4.14
EN Barnstaple 51.08 -4.06
EN Bristol 51.45 -2.59
EN Cheltenham 51.90 -2.08
EN Worcester 52.19 -2.22
EN Birmingham 52.48 -1.90
EN Coventry 52.41 -1.51
EN Northampton 52.24 -0.90
EN Luton 51.88 -0.42
EN Chelmsford 51.74 0.47
EN Ipswich 52.06 1.16
EN Bedford 52.14 -0.47
EN Norwich 52.63 1.30
EN King's Lynn 52.75 0.40
EN Boston 52.98 -0.03
EN Leicester 52.64 -1.13
EN Derby 52.92 -1.48
EN Shrewsbury 52.71 -2.75
EN Liverpool 53.41 -2.98
EN Manchester 53.48 -2.24
EN Sheffield 53.38 -1.47
EN Hull 53.74 -0.33
EN Leeds 53.80 -1.55
EN York 53.96 -1.08
EN Preston 53.76 -2.70
EN Lancaster 54.05 -2.80
EN Scarborough 54.28 -0.40
EN Darlington 54.52 -1.55
EN Newcastle upon Tyne 54.98 -1.61
EN Carlisle 54.89 -2.94
EN Whitby 54.49 -0.61
ENI St Helier 49.19 -2.11
ENI St Peter Port 49.46 -2.54
"""

MAX_LINK_KM = 80.0    # neighbours farther apart are not linked
SHORT_LINK_KM = 22.0  # links shorter than this go where they are not needed
LONG_HAUL_PER_TOWN = 1   # long-haul links that may end at one town
BRIDGE_KM = 130.0     # longest link that may join otherwise separate parts
MAX_LINKS = 2000      # capacity of the link table (directed links)
LINK_MARGIN = 40      # links kept free below the capacity

KIND_WEIGHTS = {
    "DE": {" 1": 30, " 7": 12, " 3": 20, " 2": 10, " 8": 6, " 0": 6, " 4": 8, " 6": 8},
    "AT": {" 1": 30, " 7": 10, " 3": 15, " 2": 10, " 8": 5, " 0": 5, " 4": 5, " 6": 5},
    "CH": {" 1": 25, " 7": 10, " 3": 20, " 2": 10, " 8": 5, " 0": 5, " 4": 5, " 6": 5},
    "FR": {" 3": 40, " 1": 10, " 2": 15, " 8": 5, " 0": 10, " 4": 5, " 6": 5, " 7": 5},
    "EN": {" 3": 30, " 2": 20, " 8": 10, " 0": 15, " 4": 10, " 6": 5, " 1": 5, " 7": 5},
    "BE": {" 3": 20, " 1": 20, " 2": 10, " 8": 5, " 0": 5, " 4": 5, " 6": 5, " 7": 10},
    "NL": {" 3": 30, " 1": 10, " 2": 15, " 8": 5, " 0": 10, " 4": 5, " 6": 5, " 7": 5},
    "ES": {" 3": 30, " 2": 15, " 0": 20, " 4": 10, " 6": 10, " 8": 5, " 1": 5, " 7": 5},
}
FREQUENCIES = {
    "user": [" 438.300", " 438.225", " 438.100", " 438.150", " 438.175", " 438.350",
             " 438.450", " 438.575", " 430.650", " 430.850", " 430.950", " 439.975",
             " 433.625"],
    "bbs": [" 144.800", " 144.875", " 144.925", " 144.950", " 144.975"],
    "fast": [" 1298.95", " 1299.10", " 1299.40"],
}
SITES = {
    "DE": ["Fernmeldeturm", "Wasserturm", "Sendeturm", "Funkturm", "Hochhaus",
           "Kirchturm", "Rathaus", "Stadtwerke", "Klinikum", "Sternwarte", "Aussichtsturm"],
    "FR": ["château d'eau", "relais TDF", "mairie", "colline", "clocher", "radio-club",
           "pylône", "fort"],
    "ES": ["repetidor", "torre", "radioclub", "monte", "depósito"],
    "NL": ["watertoren", "zendmast", "kerktoren", "flat", "radioclub"],
    "BE": ["watertoren", "château d'eau", "zendmast", "radio-club"],
    "EN": ["water tower", "mast", "hill", "club station", "church tower", "beacon site"],
}
SITES["CH"] = SITES["AT"] = SITES["LU"] = SITES["DE"]
KIND_WEIGHTS["LU"] = KIND_WEIGHTS["BE"]


class SampleRandom:
    """The sample's own random numbers: a Mersenne Twister (MT19937) seeded
    from one 32-bit key, with the choice rules written out here, so that the
    file does not depend on how a Python release implements its random module.
    """

    def __init__(self, seed):
        mt = [0] * 624
        mt[0] = 19650218
        for i in range(1, 624):
            mt[i] = (1812433253 * (mt[i - 1] ^ (mt[i - 1] >> 30)) + i) & 0xFFFFFFFF
        # Mixing in the key (init_by_array with a key of one word).
        i, j = 1, 0
        for _ in range(624):
            mt[i] = ((mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525)) + seed + j) & 0xFFFFFFFF
            i, j = i + 1, 0
            if i >= 624:
                mt[0], i = mt[623], 1
        for _ in range(623):
            mt[i] = ((mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941)) - i) & 0xFFFFFFFF
            i += 1
            if i >= 624:
                mt[0], i = mt[623], 1
        mt[0] = 0x80000000
        self.mt, self.index = mt, 624

    def word(self):
        """The next 32-bit output."""
        mt = self.mt
        if self.index >= 624:
            for k in range(624):
                y = (mt[k] & 0x80000000) | (mt[(k + 1) % 624] & 0x7FFFFFFF)
                mt[k] = mt[(k + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        return y ^ (y >> 18)

    def random(self):
        """A float in [0, 1) from 53 bits of two words."""
        a, b = self.word() >> 5, self.word() >> 6
        return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0)

    def below(self, n):
        """An integer in [0, n), by rejection on the fewest bits that hold n."""
        bits = n.bit_length()
        while True:
            r = self.word() >> (32 - bits)
            if r < n:
                return r

    def choice(self, items):
        return items[self.below(len(items))]

    def weighted(self, weights):
        """A key of `weights` (key -> whole-number weight, in their order)."""
        keys = list(weights)
        cumulative = []
        for key in keys:
            cumulative.append((cumulative[-1] if cumulative else 0) + weights[key])
        return keys[bisect.bisect(cumulative, self.random() * cumulative[-1], 0, len(keys) - 1)]


def read_towns():
    towns = []
    for row in TOWNS.strip().splitlines():
        parts = row.split()
        towns.append({"region": parts[0], "name": " ".join(parts[1:-2]),
                      "lat": float(parts[-2]), "lon": float(parts[-1])})
    return towns


def locator(lat, lon):
    """The six-character locator of the sub-square that holds the point."""
    lon += 180.0
    lat += 90.0
    return (chr(65 + int(lon // 20)) + chr(65 + int(lat // 10)) +
            str(int(lon % 20 // 2)) + str(int(lat % 10)) +
            chr(65 + int(lon % 2 * 12)) + chr(65 + int(lat % 1 * 24)))


def letters(name):
    """The town's name as plain upper-case letters A-Z."""
    plain = unicodedata.normalize("NFKD", name.replace("ß", "ss"))
    return "".join(c for c in plain.upper() if "A" <= c <= "Z")


def suffixes(name, count):
    """Letter groups of `count` that start with the name's initial and take
    further letters of the name in order, best first, then any letters."""
    word = letters(name)
    seen = set()
    candidates = []
    for i in range(1, len(word)):
        if count == 2:
            candidates.append(word[0] + word[i])
        for j in range(i + 1, len(word)):
            candidates.append(word[0] + word[i] + word[j])
    alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    for first in word[0] + alphabet:
        for a in alphabet:
            candidates.extend((first + a + b)[:count] for b in alphabet)
    for group in candidates:
        if len(group) == count and group not in seen:
            seen.add(group)
            yield group


def call_for(town, index, taken):
    """A well-formed call of the town's country, unique in its first six characters."""
    region = town["region"]
    if region == "DE":
        forms = [("DB0", 3)]
    elif region.startswith("AT"):
        forms = [("OE" + region[2] + "X", 2)]
    elif region == "CH":
        forms = [("HB9", 2), ("HB9", 3)]
    elif region == "LU":
        forms = [("LX0", 3)]
    elif region == "BE":
        forms = [("ON0", 3)]
    elif region == "NL":
        forms = [("PI1", 3)]
    elif region == "FR":
        digits = "568"[index % 3:] + "568"[:index % 3]
        forms = [("F" + digit + "K", 2) for digit in digits]
    elif region == "FRI":
        forms = [("TK5K", 2)]
    elif region.startswith("ES"):
        forms = [("EA" + region[2] + "R", 2)]
    else:
        forms = [("GB7", 3)]
    for prefix, count in forms:
        for group in suffixes(town["name"], count):
            call = prefix + group
            if call[:6] not in taken:
                taken.add(call[:6])
                return call
    raise SystemExit("no free call for " + town["name"])


def distance_km(a, b):
    mean_lat = math.radians((a["lat"] + b["lat"]) / 2)
    dx = (a["lon"] - b["lon"]) * math.cos(mean_lat) * 111.2
    dy = (a["lat"] - b["lat"]) * 111.2
    return math.hypot(dx, dy)


def group_of(town):
    if town["region"] in ("FRI", "ENI"):
        return town["region"]
    if town["name"] == "Helgoland":
        return "Helgoland"
    return "mainland"


def components(count, edges):
    parent = list(range(count))

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    for a, b in edges:
        parent[find(a)] = find(b)
    return [find(i) for i in range(count)]


def build_edges(towns):
    """Undirected links: the Gabriel graph of each group within MAX_LINK_KM,
    parts joined by their shortest link, then the longest links dropped that
    are not needed to keep the parts joined, until the table has room."""
    n = len(towns)
    dist = [[distance_km(a, b) for b in towns] for a in towns]
    edges = set()
    for i in range(n):
        for j in range(i + 1, n):
            if group_of(towns[i]) != group_of(towns[j]) or dist[i][j] > MAX_LINK_KM:
                continue
            # No third town inside the circle over i-j.
            if all(dist[i][k] ** 2 + dist[j][k] ** 2 >= dist[i][j] ** 2
                   for k in range(n) if k != i and k != j):
                edges.add((i, j))
    while True:
        part = components(n, edges)
        best = None
        for i in range(n):
            for j in range(i + 1, n):
                if (part[i] != part[j] and group_of(towns[i]) == group_of(towns[j])
                        and dist[i][j] <= BRIDGE_KM and (best is None or dist[i][j] < best[0])):
                    best = (dist[i][j], i, j)
        if best is None:
            break
        edges.add((best[1], best[2]))
    parts = len(set(components(n, edges)))
    budget = (MAX_LINKS - LINK_MARGIN) // 2

    # Short links in dense areas make routes long in hops: drop those that
    # neither part the network nor leave a digipeater with a single link.
    degree = [0] * n
    for a, b in edges:
        degree[a] += 1
        degree[b] += 1
    for edge in sorted(edges, key=lambda e: dist[e[0]][e[1]]):
        a, b = edge
        if dist[a][b] >= SHORT_LINK_KM:
            break
        if degree[a] > 2 and degree[b] > 2 and len(set(components(n, edges - {edge}))) == parts:
            edges.discard(edge)
            degree[a] -= 1
            degree[b] -= 1

    # Spend the room left on long-haul links between towns 55-80 km apart
    # that the network still joins only over many hops.
    adjacent = [[] for _ in range(n)]
    for a, b in edges:
        adjacent[a].append(b)
        adjacent[b].append(a)
    hops = [hop_counts(adjacent, i) for i in range(n)]
    candidates = sorted(
        ((hops[i].get(j, 0), i, j) for i in range(n) for j in range(i + 1, n)
         if 55.0 <= dist[i][j] <= MAX_LINK_KM and group_of(towns[i]) == group_of(towns[j])),
        key=lambda c: (-c[0], c[1], c[2]))
    used = [0] * n
    for count, i, j in candidates:
        if len(edges) >= budget or count < 4:
            break
        if used[i] >= LONG_HAUL_PER_TOWN or used[j] >= LONG_HAUL_PER_TOWN:
            continue
        edges.add((i, j))
        used[i] += 1
        used[j] += 1
    for edge in sorted(edges, key=lambda e: -dist[e[0]][e[1]]):
        if len(edges) <= budget:
            break
        if len(set(components(n, edges - {edge}))) == parts:
            edges.discard(edge)
    return edges, dist


def hop_counts(neighbours, start):
    """Fewest hops from `start` to every digipeater it can reach."""
    hops = {start: 0}
    queue = [start]
    for node in queue:
        for other in neighbours[node]:
            if other not in hops:
                hops[other] = hops[node] + 1
                queue.append(other)
    return hops


def cp437(text):
    return text.encode("cp437")


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "sample", "digimap.dat")
    rng = SampleRandom(19920614)
    towns = read_towns()
    taken = set()
    for index, town in enumerate(towns):
        town["call"] = call_for(town, index, taken)
    edges, dist = build_edges(towns)
    neighbours = [[] for _ in towns]
    for a, b in edges:
        neighbours[a].append(b)
        neighbours[b].append(a)

    lines = []
    for index, town in enumerate(towns):
        country = town["region"][:2]
        weights = KIND_WEIGHTS[country]
        kind = rng.weighted(weights)
        if kind in (" 2", " 8"):
            frequency, extra = rng.choice(FREQUENCIES["bbs"]), "  1"
        elif rng.random() < 0.08:
            frequency, extra = rng.choice(FREQUENCIES["fast"]), " 76"
        else:
            frequency, extra = rng.choice(FREQUENCIES["user"]), rng.choice(["  1", "  9", "  9"])
        site = rng.choice(SITES[country])
        if kind in (" 2", " 8"):
            site = "Mailbox" if country in ("DE", "AT", "CH", "LU") else "BBS"
        listed = sorted(neighbours[index], key=lambda j: dist[index][j])
        link_list = "(" + ",".join(towns[j]["call"] for j in listed) + ")"
        description = (town["name"] + ", " + site)[:60]
        head = "%-7s %-7s %s %s %s " % (town["call"], locator(town["lat"], town["lon"]),
                                        kind, frequency, extra)
        line = cp437(head + link_list + ",") + cp437(description)
        assert len(head) == 32 and len(line) <= 255, town
        lines.append(line)

    with open(out_path, "wb") as out:
        out.write(b"".join(line + b"\r\n" for line in lines))

    # A summary for whoever regenerates the file.
    part = components(len(towns), edges)
    sizes = sorted((part.count(p) for p in set(part)), reverse=True)
    lengths = [dist[a][b] for a, b in edges]
    print("%d digipeaters, %d links, parts %s, link length %.0f-%.0f km (median %.0f), "
          "longest fewest-hop route %d hops" % (
              len(towns), 2 * len(edges), sizes, min(lengths), max(lengths),
              sorted(lengths)[len(lengths) // 2], max(max(hop_counts(neighbours, i).values())
                                                      for i in range(len(towns)))))


if __name__ == "__main__":
    main()
