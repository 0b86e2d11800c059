<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TForm1</name>
    <message>
        <source>Bewegungen</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>Projektionsart</source>
        <translation>Projection</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Koordinatenachsen ein / aus</source>
        <translation>Coordinate axes on / off</translation>
    </message>
    <message>
        <source>Bewegung aus / ein</source>
        <translation>Motion off / on</translation>
    </message>
    <message>
        <source>Blickpunkt</source>
        <translation>Viewpoint</translation>
    </message>
    <message>
        <source>Beispiele 9.1 + 9.2  ||</source>
        <translation>Examples 9.1 + 9.2  ||</translation>
    </message>
    <message>
        <source>Beispiele 9.3 + 9.4  ||</source>
        <translation>Examples 9.3 + 9.4  ||</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Werkzeuge  ||</source>
        <translation>Tools  ||</translation>
    </message>
    <message>
        <source>Winkel %1°</source>
        <translation>Angle %1°</translation>
    </message>
    <message>
        <source>Vergrößerung %1×</source>
        <translation>Magnification %1×</translation>
    </message>
    <message>
        <source>bild.png</source>
        <translation>picture.png</translation>
    </message>
    <message>
        <source>Der Befehl für morventa-snapshot ist in der Zwischenablage.</source>
        <translation>The command for morventa-snapshot is on the clipboard.</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
</context>
<context>
    <name>Choices</name>
    <message>
        <source>Tiefe schreiben</source>
        <translation>write depth</translation>
    </message>
    <message>
        <source>Tiefe nicht schreiben</source>
        <translation>do not write depth</translation>
    </message>
    <message>
        <source>wie gezeichnet</source>
        <translation>as drawn</translation>
    </message>
    <message>
        <source>von hinten nach vorn sortiert</source>
        <translation>sorted from back to front</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>an</source>
        <translation>on</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>Eins</source>
        <translation>one</translation>
    </message>
    <message>
        <source>Quellfarbe</source>
        <translation>source colour</translation>
    </message>
    <message>
        <source>Eins minus Quellfarbe</source>
        <translation>one minus source colour</translation>
    </message>
    <message>
        <source>Zielfarbe</source>
        <translation>destination colour</translation>
    </message>
    <message>
        <source>Eins minus Zielfarbe</source>
        <translation>one minus destination colour</translation>
    </message>
    <message>
        <source>Quellalpha</source>
        <translation>source alpha</translation>
    </message>
    <message>
        <source>Eins minus Quellalpha</source>
        <translation>one minus source alpha</translation>
    </message>
    <message>
        <source>Zielalpha</source>
        <translation>destination alpha</translation>
    </message>
    <message>
        <source>Eins minus Zielalpha</source>
        <translation>one minus destination alpha</translation>
    </message>
    <message>
        <source>konstante Farbe</source>
        <translation>constant colour</translation>
    </message>
    <message>
        <source>Eins minus konstante Farbe</source>
        <translation>one minus constant colour</translation>
    </message>
    <message>
        <source>konstantes Alpha</source>
        <translation>constant alpha</translation>
    </message>
    <message>
        <source>Eins minus konstantes Alpha</source>
        <translation>one minus constant alpha</translation>
    </message>
    <message>
        <source>Quellalpha gesättigt</source>
        <translation>source alpha saturated</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>add</translation>
    </message>
    <message>
        <source>Subtraktion</source>
        <translation>subtract</translation>
    </message>
    <message>
        <source>umgekehrte Subtraktion</source>
        <translation>reverse subtract</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>kein Beispiel</source>
        <translation>no example</translation>
    </message>
    <message>
        <source>Beispiel 9.1 (Opakes und transparentes Dreieck)</source>
        <translation>Example 9.1 (Opaque and transparent triangle)</translation>
    </message>
    <message>
        <source>Beispiel 9.1</source>
        <translation>Example 9.1</translation>
    </message>
    <message>
        <source>Beispiel 9.2 (Drei transparente Dreiecke)</source>
        <translation>Example 9.2 (Three transparent triangles)</translation>
    </message>
    <message>
        <source>Beispiel 9.2</source>
        <translation>Example 9.2</translation>
    </message>
    <message>
        <source>Beispiel 9.3 (Transparenter Würfel und opake Kugel)</source>
        <translation>Example 9.3 (Transparent cube and opaque sphere)</translation>
    </message>
    <message>
        <source>Beispiel 9.3</source>
        <translation>Example 9.3</translation>
    </message>
    <message>
        <source>Beispiel 9.4 (Opake Kugel in einem transparenten Würfel)</source>
        <translation>Example 9.4 (Opaque sphere inside a transparent cube)</translation>
    </message>
    <message>
        <source>Beispiel 9.4</source>
        <translation>Example 9.4</translation>
    </message>
    <message>
        <source>keine Bewegung</source>
        <translation>no motion</translation>
    </message>
    <message>
        <source>Bewegung, x-Achse</source>
        <translation>Motion, x axis</translation>
    </message>
    <message>
        <source>Bewegung, y-Achse</source>
        <translation>Motion, y axis</translation>
    </message>
    <message>
        <source>Bewegung, z-Achse</source>
        <translation>Motion, z axis</translation>
    </message>
    <message>
        <source>Bewegung, alle Achsen</source>
        <translation>Motion, all axes</translation>
    </message>
    <message>
        <source>Perspektivprojektion</source>
        <translation>Perspective projection</translation>
    </message>
    <message>
        <source>Parallelprojektion</source>
        <translation>Parallel projection</translation>
    </message>
    <message>
        <source>Blick von vorn</source>
        <translation>View from the front</translation>
    </message>
    <message>
        <source>Blick von vorn, rechts</source>
        <translation>From the front, right</translation>
    </message>
    <message>
        <source>Blick von vorn, oben</source>
        <translation>From the front, top</translation>
    </message>
    <message>
        <source>Blick von vorn, rechts, oben</source>
        <translation>From the front, right, top</translation>
    </message>
    <message>
        <source>Drei Ebenen (Transparente Rechtecke, die sich schneiden)</source>
        <translation>Three planes (transparent rectangles that cut through each other)</translation>
    </message>
    <message>
        <source>Drei Ebenen</source>
        <translation>Three planes</translation>
    </message>
    <message>
        <source>nach Teilen von hinten nach vorn sortiert</source>
        <translation>sorted back to front by parts</translation>
    </message>
    <message>
        <source>Tiefenschälen (Everitt 2001)</source>
        <translation>depth peeling (Everitt 2001)</translation>
    </message>
    <message>
        <source>Doppeltes Tiefenschälen (Bavoil und Myers 2008)</source>
        <translation>dual depth peeling (Bavoil and Myers 2008)</translation>
    </message>
    <message>
        <source>Gewichtetes Mischen (McGuire und Bavoil 2013)</source>
        <translation>weighted blending (McGuire and Bavoil 2013)</translation>
    </message>
    <message>
        <source>Fragmentlisten je Pixel (Yang et al. 2010)</source>
        <translation>per-pixel fragment lists (Yang et al. 2010)</translation>
    </message>
    <message>
        <source>Exakt: jedes Pixel nach Tiefe sortiert</source>
        <translation>exact: every pixel sorted by depth</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>Beispiel 9.1: Rotes Dreieck=opak, blaues Dreieck=transparent</source>
        <translation>Example 9.1: red triangle=opaque, blue triangle=transparent</translation>
    </message>
    <message>
        <source>Value1 gerade:     erst blaues, dann rotes Dreieck</source>
        <translation>Value1 even:   first the blue, then the red triangle</translation>
    </message>
    <message>
        <source>            ungerade: erst rotes, dann blaues Dreieck</source>
        <translation>              odd:   first the red, then the blue triangle</translation>
    </message>
    <message>
        <source>Sortiert: erst das Opake, dann das Transparente, also</source>
        <translation>Sorted: first what is opaque, then what is transparent, so</translation>
    </message>
    <message>
        <source>Value1 gerade und ungerade: erst rotes, dann blaues Dreieck</source>
        <translation>Value1 even and odd: first the red, then the blue triangle</translation>
    </message>
    <message>
        <source>Beispiel 9.2: Transparente Dreiecke</source>
        <translation>Example 9.2: Transparent triangles</translation>
    </message>
    <message>
        <source>Value1: Blendingfaktor des linken roten Dreiecks</source>
        <translation>Value1: blending factor of the left red triangle</translation>
    </message>
    <message>
        <source>Value2: Blendingfaktor des mittleren grünen Dreiecks</source>
        <translation>Value2: blending factor of the middle green triangle</translation>
    </message>
    <message>
        <source>Value3: Blendingfaktor des rechten blauen Dreiecks</source>
        <translation>Value3: blending factor of the right blue triangle</translation>
    </message>
    <message>
        <source>Beispiel 9.3: Transparenter Würfel und opake Kugel</source>
        <translation>Example 9.3: Transparent cube and opaque sphere</translation>
    </message>
    <message>
        <source>Mit Value1 (0..20) kann die Transparenz des Würfels</source>
        <translation>Value1 (0..20) sets the transparency of the cube</translation>
    </message>
    <message>
        <source>in Schritten von 0.05 gesteuert werden</source>
        <translation>in steps of 0.05</translation>
    </message>
    <message>
        <source>Beispiel 9.4: Transparenter Würfel mit einer opaken Kugel im Inneren</source>
        <translation>Example 9.4: Transparent cube with an opaque sphere inside</translation>
    </message>
    <message>
        <source>Drei Ebenen: transparente Rechtecke, die sich schneiden</source>
        <translation>Three planes: transparent rectangles that cut through each other</translation>
    </message>
    <message>
        <source>Jedes liegt an einer Stelle vorn, an einer anderen hinten:</source>
        <translation>Each lies in front at one place and behind at another:</translation>
    </message>
    <message>
        <source>keine Reihenfolge der Rechtecke ist richtig</source>
        <translation>no order of the rectangles is right</translation>
    </message>
    <message>
        <source>Value1..Value3: Alpha von Rot, Grün, Blau (mal 0.05)</source>
        <translation>Value1..Value3: alpha of red, green, blue (times 0.05)</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>Winkel %1°</source>
        <translation>Angle %1°</translation>
    </message>
    <message>
        <source> (Alpha %1)</source>
        <translation> (alpha %1)</translation>
    </message>
    <message>
        <source>Abweichung von der exakten Antwort, in 1/255:</source>
        <translation>Difference from the exact answer, in 1/255:</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>Szene</source>
        <translation>Scene</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Die Methode %1 zeichnet nicht, denn der Treiber lehnt ihr Fragmentprogramm ab: %2</source>
        <translation>The method %1 does not draw, for the driver refuses its fragment program: %2</translation>
    </message>
    <message>
        <source>sRGB zeichnet nicht, denn der Treiber lehnt das Fragmentprogramm des linearen Lichts ab: %1</source>
        <translation>sRGB does not draw, for the driver refuses the fragment program of linear light: %1</translation>
    </message>
    <message>
        <source>ohne Protokoll</source>
        <translation>without a log</translation>
    </message>
    <message>
        <source>--steps schreibt die Schritte eines einzelnen Bildes statt des Bildes; ohne AUSGABE, --animate, --frames, --vary, --sheet, --title, --crop und --error-map</source>
        <translation>--steps writes the steps of a single picture instead of the picture; without OUTPUT, --animate, --frames, --vary, --sheet, --title, --crop and --error-map</translation>
    </message>
    <message>
        <source>Unbekannter Fehler.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>Ein Aufruf einer Betriebssystemfunktion ist fehlgeschlagen</source>
        <translation>A call of an operating system function failed</translation>
    </message>
    <message>
        <source>Das Fenster für die OpenGL-Zeichenfläche kann nicht erzeugt werden.</source>
        <translation>The window for the OpenGL drawing area cannot be created.</translation>
    </message>
    <message>
        <source>Es kann kein OpenGL-Kontext erzeugt werden.</source>
        <translation>No OpenGL context can be created.</translation>
    </message>
    <message>
        <source>Der OpenGL-Kontext kann nicht aktiviert werden.</source>
        <translation>The OpenGL context cannot be made current.</translation>
    </message>
    <message>
        <source>Schriftsuche nicht möglich: fontconfig antwortet nicht.</source>
        <translation>Cannot look for fonts: fontconfig does not answer.</translation>
    </message>
    <message>
        <source>Keine Schriftart für &quot;%1&quot; gefunden.</source>
        <translation>No font found for &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>FreeType konnte nicht gestartet werden.</source>
        <translation>FreeType could not be started.</translation>
    </message>
    <message>
        <source>Die Schriftdatei &quot;%1&quot; kann nicht gelesen werden.</source>
        <translation>The font file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Die Schrift &quot;%1&quot; gibt es nicht in der Größe %2.</source>
        <translation>The font &quot;%1&quot; does not come in size %2.</translation>
    </message>
    <message>
        <source>keine Anzeige erreichbar (weder Wayland über WAYLAND_DISPLAY noch X über DISPLAY); das Programm braucht einen Bildschirm.</source>
        <translation>no display reachable (neither Wayland through WAYLAND_DISPLAY nor X through DISPLAY); the program needs a screen.</translation>
    </message>
    <message>
        <source>Der Pixelverlauf ist nicht verfügbar: %1</source>
        <translation>The pixel history is not available: %1</translation>
    </message>
    <message>
        <source>Die Szene wird über ein langsameres OpenGL-Widget gezeigt: %1</source>
        <translation>The scene is shown through a slower OpenGL widget: %1</translation>
    </message>
    <message>
        <source>unbekannte Option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>unerwartetes Argument %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>Kein Platz mehr auf dem Gerät</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Die Gegenseite der Leitung ist geschlossen</source>
        <translation>Broken pipe</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Ungültiger Dateideskriptor</source>
        <translation>Bad file descriptor</translation>
    </message>
    <message>
        <source>Das Plattenkontingent ist erschöpft</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Keine Berechtigung</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Die Operation ist nicht erlaubt</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Das Dateisystem ist nur lesbar</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Die Datei oder der Ordner existiert nicht</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Das ist kein Ordner</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>Das ist ein Ordner</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Die Datei existiert bereits</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>Der Ordner ist nicht leer</source>
        <translation>Directory not empty</translation>
    </message>
    <message>
        <source>Ein Verweis über Dateisysteme hinweg ist nicht möglich</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>Der Dateiname ist zu lang</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Systemfehler %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>Die Standardausgabe kann nicht geschrieben werden: %1</source>
        <translation>cannot write standard output: %1</translation>
    </message>
    <message>
        <source>Schreibfehler</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>kein brauchbares EGL: Mesas Plattform ohne Fenster (EGL_MESA_platform_surfaceless) fehlt</source>
        <translation>no usable EGL: Mesa's surfaceless platform (EGL_MESA_platform_surfaceless) is missing</translation>
    </message>
    <message>
        <source>kein brauchbares EGL: die Anzeige ohne Fenster lässt sich nicht einrichten</source>
        <translation>no usable EGL: the surfaceless display cannot be initialised</translation>
    </message>
    <message>
        <source>kein brauchbares EGL: es bietet kein Desktop-OpenGL</source>
        <translation>no usable EGL: it offers no desktop OpenGL</translation>
    </message>
    <message>
        <source>kein brauchbares EGL: Kontexte ohne Fenster werden nicht angeboten</source>
        <translation>no usable EGL: contexts without a window are not offered</translation>
    </message>
    <message>
        <source>kein brauchbares EGL: es lässt sich kein OpenGL-Kompatibilitätskontext erzeugen</source>
        <translation>no usable EGL: no OpenGL compatibility context can be created</translation>
    </message>
    <message>
        <source>kein brauchbares EGL: der OpenGL-Kontext lässt sich nicht aktivieren</source>
        <translation>no usable EGL: the OpenGL context cannot be made current</translation>
    </message>
    <message>
        <source>kann nicht zeichnen: ein Framebuffer von %1 x %2 Pixeln lässt sich nicht anlegen</source>
        <translation>cannot render: no framebuffer of %1 x %2 pixels can be made</translation>
    </message>
    <message>
        <source>das Bild hat mehr Schritte, als sein Verlauf auseinanderhalten kann</source>
        <translation>the frame has more steps than its history can tell apart</translation>
    </message>
    <message>
        <source>--zoom braucht einen Wert von 1 bis 3</source>
        <translation>--zoom needs a value from 1 to 3</translation>
    </message>
    <message>
        <source>--zoom: &quot;%1&quot; ist keine Zahl von 1 bis 3</source>
        <translation>--zoom: &quot;%1&quot; is not a number from 1 to 3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht QUELLE,ZIEL: zwei aus %2</source>
        <translation>&quot;%1&quot; is not SRC,DST: two of %2</translation>
    </message>
    <message>
        <source>unbekannter Faktor &quot;%1&quot; (%2)</source>
        <translation>unknown factor &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht GLEICHUNG oder GLEICHUNG,ALPHA</source>
        <translation>&quot;%1&quot; is not EQ or EQ,EQ_ALPHA</translation>
    </message>
    <message>
        <source>unbekannte Gleichung &quot;%1&quot; (%2)</source>
        <translation>unknown equation &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist weder step noch NAME=VON:BIS:SCHRITT oder NAME=A,B,... mit NAME aus %2</source>
        <translation>&quot;%1&quot; is not step, NAME=FROM:TO:STEP or NAME=A,B,... with NAME one of %2</translation>
    </message>
    <message>
        <source>%1: unbekannter Wert &quot;%2&quot; (%3)</source>
        <translation>%1: unknown value &quot;%2&quot; (%3)</translation>
    </message>
    <message>
        <source>%1 Zustände; höchstens %2</source>
        <translation>%1 states; at most %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht %2=VON:BIS:SCHRITT mit Zahlen, die --%3 nimmt</source>
        <translation>&quot;%1&quot; is not %2=FROM:TO:STEP with numbers that --%3 takes</translation>
    </message>
    <message>
        <source>%1: der Schritt darf nicht 0 sein</source>
        <translation>%1: the step must not be 0</translation>
    </message>
    <message>
        <source>%1: der Schritt führt von %2 weg</source>
        <translation>%1: the step goes away from %2</translation>
    </message>
    <message>
        <source>%1 ergibt %2 Zustände; höchstens %3</source>
        <translation>%1 gives %2 states; at most %3</translation>
    </message>
    <message>
        <source>%1: %2 und %3 würden beide bei %4 Grad gezeichnet (der Winkel ist ein float)</source>
        <translation>%1: %2 and %3 would both be drawn at %4 degrees (the angle is a float)</translation>
    </message>
    <message>
        <source>unbekannter Wert &quot;%1&quot; (%2)</source>
        <translation>unknown value &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; sind nicht drei 32-Bit-Ganzzahlen V1,V2,V3</source>
        <translation>&quot;%1&quot; is not three 32-bit integers V1,V2,V3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine ganze Zahl von -1e10 bis 1e10</source>
        <translation>&quot;%1&quot; is not an integer from -1e10 to 1e10</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht BxH mit Seiten von 1 bis %2</source>
        <translation>&quot;%1&quot; is not WxH with sides from 1 to %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Zahl von %2 bis %3</source>
        <translation>&quot;%1&quot; is not a number from %2 to %3</translation>
    </message>
    <message>
        <source>unbekannter Wert &quot;%1&quot; (auto)</source>
        <translation>unknown value &quot;%1&quot; (auto)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht R,G,B,A mit vier Zahlen von 0 bis 1</source>
        <translation>&quot;%1&quot; is not R,G,B,A with four numbers from 0 to 1</translation>
    </message>
    <message>
        <source>dreimal gegeben; höchstens zwei Parameter laufen, nach rechts und nach unten</source>
        <translation>given three times; at most two parameters are varied, across and down</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Spaltenzahl von 1 bis %2</source>
        <translation>&quot;%1&quot; is not a number of columns from 1 to %2</translation>
    </message>
    <message>
        <source>braucht einen Text</source>
        <translation>needs a text</translation>
    </message>
    <message>
        <source>braucht einen Dateinamen</source>
        <translation>needs a file name</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Bildrate von 1 bis 100</source>
        <translation>&quot;%1&quot; is not a frame rate from 1 to 100</translation>
    </message>
    <message>
        <source>braucht einen Ordner</source>
        <translation>needs a directory</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht X,Y mit ganzen Zahlen ab 0</source>
        <translation>&quot;%1&quot; is not X,Y with whole numbers from 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine .zip-Datei</source>
        <translation>&quot;%1&quot; is no .zip file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine ganze Zahl von 0 bis 4294967295</source>
        <translation>&quot;%1&quot; is not a whole number from 0 to 4294967295</translation>
    </message>
    <message>
        <source>--size und --scale: das Bild hätte %1x%2 Pixel; jede Seite muss von 1 bis %3 reichen</source>
        <translation>--size and --scale: the picture would be %1x%2 pixels; each side must be from 1 to %3</translation>
    </message>
    <message>
        <source>--lesson und --scorm: nur eines angeben; jedes schreibt die ganze Lektion</source>
        <translation>--lesson and --scorm: give one; each writes the whole lesson</translation>
    </message>
    <message>
        <source>%1: eine Lektion schreibt kein eigenes Bild; weglassen</source>
        <translation>%1: a lesson writes no picture of its own; leave it out</translation>
    </message>
    <message>
        <source>--pixel gibt die Geschichte des Pixels aus und schreibt kein Bild; AUSGABE, %1 weglassen</source>
        <translation>--pixel prints the pixel's history and writes no picture; leave out OUTPUT, %1</translation>
    </message>
    <message>
        <source>--pixel %1,%2 liegt außerhalb des Bildes von %3x%4 Pixeln</source>
        <translation>--pixel %1,%2 lies outside the picture of %3x%4 pixels</translation>
    </message>
    <message>
        <source>keine Ausgabe angegeben (AUSGABE.png, --animate DATEI, --frames ORDNER oder --pixel X,Y)</source>
        <translation>no output given (OUTPUT.png, --animate FILE, --frames DIR or --pixel X,Y)</translation>
    </message>
    <message>
        <source>mehr als eine Ausgabe: nur eines von AUSGABE.png, --animate DATEI und --frames ORDNER angeben</source>
        <translation>more than one output: give one of OUTPUT.png, --animate FILE and --frames DIR</translation>
    </message>
    <message>
        <source>--vary: die Zustände brauchen --sheet SPALTEN, --animate DATEI oder --frames ORDNER</source>
        <translation>--vary: the states need --sheet COLUMNS, --animate FILE or --frames DIR</translation>
    </message>
    <message>
        <source>--sheet: das Blatt geht nach AUSGABE.png, nicht nach --animate oder --frames</source>
        <translation>--sheet: the sheet goes to OUTPUT.png, not to --animate or --frames</translation>
    </message>
    <message>
        <source>%1: .%2-Dateien kann das Werkzeug nicht schreiben; ein Bild oder ein Blatt ist .png, .jpg, .jpeg oder .webp</source>
        <translation>%1: cannot write .%2 files; a picture or a sheet is .png, .jpg, .jpeg or .webp</translation>
    </message>
    <message>
        <source>--animate %1: .%2-Dateien kann das Werkzeug nicht schreiben; eine Animation ist .webp, .gif oder .mp4</source>
        <translation>--animate %1: cannot write .%2 files; an animation is .webp, .gif or .mp4</translation>
    </message>
    <message>
        <source>--fps %1: die Bildpausen eines GIF sind ganze Hundertstelsekunden, und Betrachter spielen Pausen unter 2/100 s mit 1/10 s ab; ein GIF nimmt höchstens %2 Bilder je Sekunde</source>
        <translation>--fps %1: a GIF's frame delays are whole hundredths of a second, and viewers play delays below 2/100 s at 1/10 s; a GIF takes at most %2 frames a second</translation>
    </message>
    <message>
        <source>--animate %1: eine MP4-Datei kann nicht zur Standardausgabe oder in eine Pipe gehen; ihr Muxer muss springen können</source>
        <translation>--animate %1: an MP4 file cannot go to standard output or a pipe; its muxer must seek</translation>
    </message>
    <message>
        <source>--sheet: ein Blatt zeigt die Zustände von --vary; ohne es nur AUSGABE.png angeben</source>
        <translation>--sheet: a sheet shows the states of --vary; without it, give OUTPUT.png alone</translation>
    </message>
    <message>
        <source>--title: eine Überschrift steht über einem Blatt; --vary und --sheet angeben</source>
        <translation>--title: a title heads a sheet; give --vary and --sheet</translation>
    </message>
    <message>
        <source>--vary step: die Schritte einer Ansicht sind eine Reihe; allein angeben</source>
        <translation>--vary step: the steps of one view are one series; give it alone</translation>
    </message>
    <message>
        <source>--vary %1 zweimal gegeben; ein Raster lässt zwei verschiedene Parameter laufen</source>
        <translation>--vary %1 given twice; a grid varies two different parameters</translation>
    </message>
    <message>
        <source>--sheet: ein Raster aus zwei --vary hat eine Spalte für jeden der %1 Werte des ersten; 0 oder %1 angeben</source>
        <translation>--sheet: a grid of two --vary has a column for each of the first's %1 values; give 0 or %1</translation>
    </message>
    <message>
        <source>--vary: das Raster hätte %1 Zustände; höchstens %2</source>
        <translation>--vary: the grid would have %1 states; at most %2</translation>
    </message>
    <message>
        <source>--sheet: &quot;0&quot; ist keine Spaltenzahl von 1 bis %1</source>
        <translation>--sheet: &quot;0&quot; is not a number of columns from 1 to %1</translation>
    </message>
    <message>
        <source>--vary angle: mit --motion none ist jeder Zustand dasselbe Bild; --motion angeben</source>
        <translation>--vary angle: with --motion none every state is the same picture; give --motion</translation>
    </message>
    <message>
        <source>--sheet: das Blatt hätte %1x%2 Pixel; jede Seite darf höchstens %3 groß sein</source>
        <translation>--sheet: the sheet would be %1x%2 pixels; each side must be at most %3</translation>
    </message>
    <message>
        <source>--sheet: das Blatt hätte %1x%2 Pixel (%3 Millionen); ein Bild hat höchstens %4x%4 (%5 Millionen): eine kleinere --size oder andere Spalten angeben</source>
        <translation>--sheet: the sheet would be %1x%2 pixels (%3 million); a picture has at most %4x%4 (%5 million): give a smaller --size, or other columns</translation>
    </message>
    <message>
        <source>mehr als eine Ausgabedatei: %1</source>
        <translation>more than one output file: %1</translation>
    </message>
    <message>
        <source>%1 zweimal gegeben; jede Option nur einmal angeben</source>
        <translation>%1 given twice; give each option once</translation>
    </message>
    <message>
        <source>%1 ist ein Schalter und nimmt keinen Wert: %1=%2; ohne Wert angeben oder weglassen</source>
        <translation>%1 is a switch and takes no value: %1=%2; give it without a value or leave it out</translation>
    </message>
    <message>
        <source>%1 braucht einen Wert</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>%1 braucht einen Wert, nicht die Option %2; ein Wert, der wie eine Option heißt, steht als %1=%2</source>
        <translation>%1 needs a value, not the option %2; a value that is an option's name is given as %1=%2</translation>
    </message>
    <message>
        <source>%1: eine Lektion wählt ihre Ansichten selbst; sie nimmt nur %2</source>
        <translation>%1: a lesson chooses its own views; it takes only %2</translation>
    </message>
    <message>
        <source>%1: nur mit --lesson ORDNER oder --scorm DATEI.zip</source>
        <translation>%1: only with --lesson DIR or --scorm FILE.zip</translation>
    </message>
    <message>
        <source>%1: nur mit --pixel X,Y, das die Geschichte eines Pixels ausgibt</source>
        <translation>%1: only with --pixel X,Y, which prints a pixel's history</translation>
    </message>
    <message>
        <source>--angle: mit --motion none wird die Szene nicht gedreht; --motion angeben</source>
        <translation>--angle: with --motion none the scene is not turned; give --motion</translation>
    </message>
    <message>
        <source>--vary %1 setzt, was %2 gibt, und das ginge verloren; nur eines davon angeben%3</source>
        <translation>--vary %1 sets what %2 gives, which would be lost; give one of them%3</translation>
    </message>
    <message>
        <source>, oder die eigene des Alphas als --equation GLEICHUNG,ALPHA</source>
        <translation>, or the alpha's own as --equation EQ,EQ_ALPHA</translation>
    </message>
    <message>
        <source>--premultiplied setzt die Faktoren der Farbe auf one,one-minus-src-alpha; --blend weglassen</source>
        <translation>--premultiplied sets the colour factors to one,one-minus-src-alpha; leave out --blend</translation>
    </message>
    <message>
        <source>--fps: eine Bildrate gehört zu einer Animation; --animate DATEI angeben</source>
        <translation>--fps: a frame rate is an animation's; give --animate FILE</translation>
    </message>
    <message>
        <source>kann %1 nicht schreiben: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>die Standardausgabe</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>schreibt kein Bild in ein Terminal; die Standardausgabe in eine Datei oder eine Pipe umleiten</source>
        <translation>will not write a picture into a terminal; redirect standard output to a file or a pipe</translation>
    </message>
    <message>
        <source>schreibt keine Einzelbilder in %1: dort liegt %2, kein Einzelbild einer früheren Folge</source>
        <translation>will not write frames into %1: it holds %2, which is no frame of an earlier sequence</translation>
    </message>
    <message>
        <source>libwebp kann das Bild nicht kodieren</source>
        <translation>libwebp cannot encode the picture</translation>
    </message>
    <message>
        <source>kann das Bild nicht kodieren: %1</source>
        <translation>cannot encode the picture: %1</translation>
    </message>
    <message>
        <source>abgebrochen; nichts wurde geschrieben</source>
        <translation>stopped; nothing was written</translation>
    </message>
    <message>
        <source>--lesson %1: existiert und ist kein Ordner</source>
        <translation>--lesson %1: exists and is no folder</translation>
    </message>
    <message>
        <source>--lesson %1: der Ordner enthält schon Dateien; einen neuen oder leeren Ordner nennen</source>
        <translation>--lesson %1: the folder holds files already; name a new or empty folder</translation>
    </message>
    <message>
        <source>kann die Lektion nicht packen: %1</source>
        <translation>cannot pack the lesson: %1</translation>
    </message>
    <message>
        <source>die gepackten Bytes lassen sich nicht lesen</source>
        <translation>the packed bytes cannot be read</translation>
    </message>
    <message>
        <source>libwebp passt nicht zu der Version, mit der das Programm gebaut wurde</source>
        <translation>libwebp does not match the version it was built against</translation>
    </message>
    <message>
        <source>libwebp kann keine Animation dieser Größe beginnen</source>
        <translation>libwebp cannot start an animation of that size</translation>
    </message>
    <message>
        <source>libwebp kann kein Bild hinzufügen: %1</source>
        <translation>libwebp cannot add a frame: %1</translation>
    </message>
    <message>
        <source>libwebp kann die Animation nicht abschließen: %1</source>
        <translation>libwebp cannot finish the animation: %1</translation>
    </message>
    <message>
        <source>libimagequant lässt sich nicht starten</source>
        <translation>libimagequant cannot start</translation>
    </message>
    <message>
        <source>libimagequant findet keine Palette für ein Bild</source>
        <translation>libimagequant cannot find a palette for a frame</translation>
    </message>
    <message>
        <source>libimagequant kann ein Bild nicht auf seine Palette abbilden</source>
        <translation>libimagequant cannot map a frame to its palette</translation>
    </message>
    <message>
        <source>giflib kann keine Palette anlegen</source>
        <translation>giflib cannot make a palette</translation>
    </message>
    <message>
        <source>giflib kann die Animation nicht schreiben: %1</source>
        <translation>giflib cannot write the animation: %1</translation>
    </message>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>FFmpeg hat keinen H.264-Encoder</source>
        <translation>FFmpeg has no H.264 encoder</translation>
    </message>
    <message>
        <source>FFmpeg hat keinen Speicher mehr</source>
        <translation>FFmpeg is out of memory</translation>
    </message>
    <message>
        <source>FFmpeg kann die Bilder nicht nach YUV umrechnen</source>
        <translation>FFmpeg cannot convert the frames to YUV</translation>
    </message>
    <message>
        <source>--vary step: die Ansicht zeichnet nichts und hat daher keine Schritte</source>
        <translation>--vary step: the view draws nothing, so it has no steps</translation>
    </message>
    <message>
        <source>--crop auto: außer dem Hintergrund wird nichts gezeichnet; es gibt nichts zum Zuschneiden</source>
        <translation>--crop auto: nothing is drawn but the background; there is nothing to cut to</translation>
    </message>
    <message>
        <source>kann kein Bild vorbereiten</source>
        <translation>cannot prepare a frame</translation>
    </message>
    <message>
        <source>kann die MP4-Datei nicht abschließen</source>
        <translation>cannot finish the MP4 file</translation>
    </message>
    <message>
        <source>hat keinen MP4-Muxer</source>
        <translation>has no MP4 muxer</translation>
    </message>
    <message>
        <source>kann den H.264-Encoder nicht öffnen</source>
        <translation>cannot open the H.264 encoder</translation>
    </message>
    <message>
        <source>kann den Datenstrom nicht beschreiben</source>
        <translation>cannot describe the stream</translation>
    </message>
    <message>
        <source>kann kein Bild anlegen</source>
        <translation>cannot allocate a frame</translation>
    </message>
    <message>
        <source>kann die MP4-Datei nicht beginnen</source>
        <translation>cannot start the MP4 file</translation>
    </message>
    <message>
        <source>kann ein Bild nicht kodieren</source>
        <translation>cannot encode a frame</translation>
    </message>
    <message>
        <source>kann ein Bild nicht schreiben</source>
        <translation>cannot write a frame</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2:N braucht N von 1 bis %3</source>
        <translation>&quot;%1&quot;: %2:N needs N from 1 to %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: weighted nimmt die Gleichung 7 oder 10 des Artikels</source>
        <translation>&quot;%1&quot;: weighted takes equation 7 or 10 of the paper</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: lists:N braucht N von 1 bis %2</source>
        <translation>&quot;%1&quot;: lists:N needs N from 1 to %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2 nimmt keine Zahl</source>
        <translation>&quot;%1&quot;: %2 takes no number</translation>
    </message>
    <message>
        <source>--order und --oit: nur eines angeben; --oit sorted ist --order sorted</source>
        <translation>--order and --oit: give only one; --oit sorted is --order sorted</translation>
    </message>
    <message>
        <source>--vary step zeigt die Schritte, wie gezeichnet; nicht mit --oit %1</source>
        <translation>--vary step shows the steps as drawn; not with --oit %1</translation>
    </message>
    <message>
        <source>--oit %1 mischt wie die Beispiele (src-alpha, one-minus-src-alpha, add, wie gespeichert); ohne --blend, --equation, --premultiplied und --srgb</source>
        <translation>--oit %1 blends as the examples do (src-alpha, one-minus-src-alpha, add, as stored); leave out --blend, --equation, --premultiplied and --srgb</translation>
    </message>
    <message>
        <source>--error-map steht neben einem einzelnen Bild: AUSGABE.png angeben, ohne --vary</source>
        <translation>--error-map stands beside a single picture: give OUTPUT.png, without --vary</translation>
    </message>
    <message>
        <source>--error-map %1: die Karte ist eine Datei .png, .jpg, .jpeg oder .webp</source>
        <translation>--error-map %1: the map is a .png, .jpg, .jpeg or .webp file</translation>
    </message>
    <message>
        <source>schreibt kein Bild in ein Terminal (%1); in eine Datei oder eine Pipe umleiten</source>
        <translation>writes no picture into a terminal (%1); redirect to a file or a pipe</translation>
    </message>
    <message>
        <source>kein Bild: der Offscreen-Kontext fehlt</source>
        <translation>no picture: the offscreen context is missing</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>Achsen</source>
        <translation>axes</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>title</translation>
    </message>
    <message>
        <source>Beschriftung</source>
        <translation>captions</translation>
    </message>
    <message>
        <source>rotes Dreieck</source>
        <translation>red triangle</translation>
    </message>
    <message>
        <source>grünes Dreieck</source>
        <translation>green triangle</translation>
    </message>
    <message>
        <source>blaues Dreieck</source>
        <translation>blue triangle</translation>
    </message>
    <message>
        <source>Kugel</source>
        <translation>sphere</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>cube</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>front</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>back</translation>
    </message>
    <message>
        <source>rotes Rechteck</source>
        <translation>red rectangle</translation>
    </message>
    <message>
        <source>grünes Rechteck</source>
        <translation>green rectangle</translation>
    </message>
    <message>
        <source>blaues Rechteck</source>
        <translation>blue rectangle</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Tiefe %1</source>
        <translation>depth %1</translation>
    </message>
    <message>
        <source>vorher %1, Fragment %2, Alpha %3, Tiefe %4</source>
        <translation>before %1, fragment %2, alpha %3, depth %4</translation>
    </message>
    <message>
        <source>, gespeichert %1</source>
        <translation>, stored %1</translation>
    </message>
    <message>
        <source>, linear</source>
        <translation>, linear</translation>
    </message>
    <message>
        <source>gemischt (%1): %2</source>
        <translation>blended (%1): %2</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt %1: gleich der Endfarbe</source>
        <translation>blended from back to front %1: the same as the final colour</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt %1: anders als die Endfarbe, da in anderer Reihenfolge (sortiert %2; gezeichnet %3)</source>
        <translation>blended from back to front %1: unlike the final colour, since in another order (sorted %2; drawn %3)</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt %1: anders als die Endfarbe, da andere Fragmente verdeckt sind (sortiert %2; gezeichnet %3)</source>
        <translation>blended from back to front %1: unlike the final colour, since other fragments are hidden (sorted %2; drawn %3)</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt %1: in derselben Reihenfolge; die Farben der Fragmente sind nur auf eine halbe Stufe bekannt</source>
        <translation>blended from back to front %1: in the same order; the fragments' colours are known only to half a step</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt %1: in derselben Reihenfolge, aber dieser Treiber rundet anders als das Modell</source>
        <translation>blended from back to front %1: in the same order, but this driver rounds differently from the model</translation>
    </message>
    <message>
        <source>GL hat %1 gespeichert, nicht %2: Die Farbe des Fragments ist nur als gespeichertes Byte bekannt, auf eine halbe Stufe genau.</source>
        <translation>GL stored %1, not %2: the fragment's colour is known only as its stored byte, to half a step.</translation>
    </message>
    <message>
        <source>GL hat %1 gespeichert, nicht %2: Dieser Treiber rundet anders als das Modell.</source>
        <translation>GL stored %1, not %2: this driver rounds differently from the model.</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>vorher</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>Fragment</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>Tiefentest</source>
        <translation>Depth test</translation>
    </message>
    <message>
        <source>Mischung</source>
        <translation>Blending</translation>
    </message>
    <message>
        <source>nachher</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Pixelverlauf</source>
        <translation>Pixel history</translation>
    </message>
    <message>
        <source>Ein Klick in die Szene wählt den Pixel.</source>
        <translation>A click on the scene chooses the pixel.</translation>
    </message>
    <message>
        <source>%1, Fläche %2 (%3)</source>
        <translation>%1, face %2 (%3)</translation>
    </message>
    <message>
        <source>%1, Fläche %2</source>
        <translation>%1, face %2</translation>
    </message>
    <message>
        <source>%1, Vorderseite</source>
        <translation>%1, front side</translation>
    </message>
    <message>
        <source>%1, Rückseite</source>
        <translation>%1, back side</translation>
    </message>
    <message>
        <source>Kein Fragment hat diesen Pixel erreicht; er behält den Hintergrund.</source>
        <translation>No fragment reached this pixel; it keeps the background.</translation>
    </message>
    <message>
        <source>Nach %1 Fragmenten abgeschnitten: weitere folgen, die Endfarbe ist die des ganzen Bildes.</source>
        <translation>Cut after %1 fragments: more follow, and the final colour is that of the whole frame.</translation>
    </message>
    <message>
        <source>Pixel (%1, %2) liegt außerhalb der Szene von %3 × %4 Pixeln.</source>
        <translation>Pixel (%1, %2) lies outside the scene of %3 × %4 pixels.</translation>
    </message>
    <message>
        <source>Pixel (%1, %2), Hintergrund %3</source>
        <translation>Pixel (%1, %2), background %3</translation>
    </message>
    <message>
        <source>Tiefentest bestanden</source>
        <translation>depth test passed</translation>
    </message>
    <message>
        <source>Tiefentest nicht bestanden, Farbe bleibt</source>
        <translation>depth test failed, the colour stays</translation>
    </message>
    <message>
        <source>Tiefentest aus</source>
        <translation>depth test off</translation>
    </message>
    <message>
        <source>gemischt: %1</source>
        <translation>blended: %1</translation>
    </message>
    <message>
        <source>nicht gemischt</source>
        <translation>not blended</translation>
    </message>
    <message>
        <source>nachher %1</source>
        <translation>after %1</translation>
    </message>
    <message>
        <source>Endfarbe %1</source>
        <translation>final colour %1</translation>
    </message>
    <message>
        <source>Erklärung der Transparenz-Methode</source>
        <translation>Explanation of the transparency method</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt %1: gleich der Endfarbe wie gezeichnet</source>
        <translation>blended from back to front %1: the same as the final colour as drawn</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt %1: anders als die Endfarbe wie gezeichnet, da in anderer Reihenfolge (sortiert %2; gezeichnet %3)</source>
        <translation>blended from back to front %1: unlike the final colour as drawn, since in another order (sorted %2; drawn %3)</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt %1: anders als die Endfarbe wie gezeichnet, da andere Fragmente verdeckt sind (sortiert %2; gezeichnet %3)</source>
        <translation>blended from back to front %1: unlike the final colour as drawn, since other fragments are hidden (sorted %2; drawn %3)</translation>
    </message>
    <message>
        <source>Endfarbe wie gezeichnet %1</source>
        <translation>final colour as drawn %1</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Die Schritte des Bildes statt eines Bildes:</source>
        <translation>The frame's steps instead of a picture:</translation>
    </message>
    <message>
        <source>DATEI.json</source>
        <translation>FILE.json</translation>
    </message>
    <message>
        <source>die Schritte des Bildes als ein JSON-Objekt, genug, um es nachzuzeichnen:
je Schritt GL-Zustand, Matrizen, Geometrie mit Normalen und Farben,
Text mit Rasterposition; dazu Licht, Mischung und die Schriftzeichen</source>
        <translation>the frame's steps as one JSON object, enough to draw it again: each
step's GL state, matrices, geometry with normals and colours, text with
its raster position; with the lights, the blending and the glyphs</translation>
    </message>
    <message>
        <source>Eine Lektion für die Klasse, mit --lang, --size, --scale und --seed:</source>
        <translation>A lesson for the class, with --lang, --size, --scale and --seed:</translation>
    </message>
    <message>
        <source>eine Lektion in ORDNER/index.html, offline in jedem Browser: die vier
Beispiele mit Bild, Schritten, Animation und Werten, die Geschichte
jedes Pixels und Aufgaben; ORDNER ist neu oder leer</source>
        <translation>a lesson in DIR/index.html, offline in any browser: the four examples
with picture, steps, animation and values, the history of every pixel
and exercises; DIR is new or empty</translation>
    </message>
    <message>
        <source>DATEI.zip</source>
        <translation>FILE.zip</translation>
    </message>
    <message>
        <source>dieselbe Lektion als SCORM-1.2-Paket für eine Lernplattform</source>
        <translation>the same lesson as a SCORM 1.2 package for a learning platform</translation>
    </message>
    <message>
        <source>wählt die Pixel der Aufgaben; derselbe gibt dieselben  Vorgabe 1</source>
        <translation>chooses the pixels of the exercises; the same one gives the same  default 1</translation>
    </message>
    <message>
        <source>Aufruf: morventa [--lang de|en] [--pixel-history] [--blend-lab] [--zoom F]
Zeigt, wie Transparenz in OpenGL wirkt: vier durchgerechnete Beispiele in einem Fenster.
  --lang de|en     die Sprache des Fensters und der Szene  Vorgabe de (Deutsch)
  --pixel-history  ein zweites Fenster, "Pixelverlauf": ein Klick in die Szene wählt einen
                   Pixel, dessen Geschichte (jedes Fragment, der Reihe nach) es zeigt, während
                   sich die Szene dreht; der Menüpunkt "Pixelverlauf" öffnet es wieder
  --blend-lab      ein Fenster "Mischlabor": Faktoren und Gleichungen, konstante Farbe,
                   vormultipliertes Alpha, Tiefe schreiben, sortierte Reihenfolge und sRGB
                   der gemischten Schritte; der Menüpunkt "Mischlabor" öffnet es wieder
  --zoom F         vergrößert das ganze Fenster um F (1 bis 3, etwa 1,5) für den Beamer
  --help, -h       dieser Text
  --version        die Version
</source>
        <translation>usage: morventa [--lang de|en] [--pixel-history] [--blend-lab] [--zoom F]
Shows how transparency works in OpenGL: four worked examples in one window.
  --lang de|en     the language of the window and the scene  default de (German)
  --pixel-history  a second window, "Pixel history": a click on the scene chooses a pixel,
                   whose history (every fragment, in order) it shows as the scene turns; the
                   menu command "Pixel history" opens it again
  --blend-lab      a window "Blend lab": factors and equations, constant colour,
                   premultiplied alpha, depth writes, sorted order and sRGB of the
                   blended steps; the menu command "Blend lab" opens it again
  --zoom F         enlarges the whole window by F (1 to 3, e.g. 1.5) for a projector
  --help, -h       this text
  --version        the version
</translation>
    </message>
    <message>
        <source>Aufruf: morventa-snapshot [Optionen] AUSGABE
        morventa-snapshot [Optionen] --vary NAME=... --sheet SPALTEN AUSGABE
        morventa-snapshot [Optionen] [--vary NAME=...] --animate DATEI | --frames ORDNER
        morventa-snapshot [Optionen] --pixel X,Y [--json]
        morventa-snapshot [--lang en] [--size BxH] [--seed N] --lesson ORDNER | --scorm DATEI.zip
Zeichnet das Bild, das Projekt MORVENTA für eine Ansicht zeigt, ohne Anzeige-Server, für
Unterricht und Folien: ein Bild, ein beschriftetes Blatt oder Raster mehrerer Ansichten, eine
endlose WebP-, GIF- oder MP4-Animation oder nummerierte Einzelbilder. AUSGABE ist .png (oder ohne
Endung), .jpg, .jpeg oder verlustfreies .webp; - ist die Standardausgabe, aber kein Terminal.
Ein gelungener Lauf ersetzt die genannte Ausgabe, wie cp es tut; ein fehlgeschlagener oder
abgebrochener Lauf lässt sie, wie sie war. Geräte und Pipes, auch /dev/stdout und
/proc/self/fd/N, werden beschrieben, nie ersetzt; ein fehlender Ordner wird nicht angelegt.
Zahlen: Vorzeichen und Ziffern, Dezimalzahlen mit Punkt oder Komma (--scale 1,5).
Jede Option gilt einmal; ein Wert, der wie eine Option heißt, steht als --title=--no-text.
</source>
        <translation>usage: morventa-snapshot [options] OUTPUT
       morventa-snapshot [options] --vary NAME=... --sheet COLUMNS OUTPUT
       morventa-snapshot [options] [--vary NAME=...] --animate FILE | --frames DIR
       morventa-snapshot [options] --pixel X,Y [--json]
       morventa-snapshot [--lang en] [--size WxH] [--seed N] --lesson DIR | --scorm FILE.zip
Renders the frame that Projekt MORVENTA shows for a view, with no display server needed,
into pictures for lessons and slides: a picture, a labelled sheet or grid of several views,
a looping WebP, GIF or MP4 animation, or numbered frames. OUTPUT is .png (or no extension),
.jpg, .jpeg or lossless .webp; - is standard output, but not a terminal.
A successful run replaces the named output, as cp does; a failed or stopped run leaves it
as it was. Devices and pipes, /dev/stdout and /proc/self/fd/N too, are written to, never
replaced; a missing folder is not made. Numbers: a sign and digits, decimals with a point or a
comma (--scale 1.5).
Each option is given once; a value named like an option is given as --title=--no-text.
</translation>
    </message>
    <message>
        <source>Die Mischung der gemischten Schritte, Vorgabe wie in den Beispielen:</source>
        <translation>How the blended steps blend, by default as in the examples:</translation>
    </message>
    <message>
        <source>Mehrere Zustände, ein Parameter läuft, die übrigen Optionen bleiben (höchstens 360):</source>
        <translation>Several states, one parameter varied while the other options stay (at most 360 states):</translation>
    </message>
    <message>
        <source>Ein Bild, auch ein Blatt, hat höchstens 8192x8192 Pixel (67,1 Millionen).
Die Geschichte eines Pixels statt eines Bildes:</source>
        <translation>A picture, a sheet too, has at most 8192x8192 pixels (67.1 million).
The history of one pixel instead of a picture:</translation>
    </message>
    <message>
        <source>Vorgabe none</source>
        <translation>default none</translation>
    </message>
    <message>
        <source>drei 32-Bit-Ganzzahlen  Vorgabe 0,0,0</source>
        <translation>three 32-bit integers  default 0,0,0</translation>
    </message>
    <message>
        <source>die Drehachse  Vorgabe none</source>
        <translation>the rotation axis  default none</translation>
    </message>
    <message>
        <source>GRAD</source>
        <translation>DEG</translation>
    </message>
    <message>
        <source>ein ganzzahliger Winkel, nur mit --motion  Vorgabe 0</source>
        <translation>an integer angle, only with --motion  default 0</translation>
    </message>
    <message>
        <source>Vorgabe perspective</source>
        <translation>default perspective</translation>
    </message>
    <message>
        <source>Vorgabe front</source>
        <translation>default front</translation>
    </message>
    <message>
        <source>die Koordinatenachsen zeichnen  Vorgabe aus</source>
        <translation>draw the coordinate axes  default off</translation>
    </message>
    <message>
        <source>ohne Titel und Beschriftung</source>
        <translation>leave out the title and the captions</translation>
    </message>
    <message>
        <source>BxH</source>
        <translation>WxH</translation>
    </message>
    <message>
        <source>die Client-Fläche in Pixeln  Vorgabe 800x600</source>
        <translation>client area in pixels  default 800x600</translation>
    </message>
    <message>
        <source>Gerätepixel je Pixel, von 0,5 bis 4: Text und Linien wachsen
mit dem Bild, wie auf einem skalierten Bildschirm  Vorgabe 1</source>
        <translation>device pixels per pixel, from 0.5 to 4: text and lines
grow with the picture, as on a scaled screen  default 1</translation>
    </message>
    <message>
        <source>das Bild auf das Gezeichnete zuschneiden, plus 16 Pixel mal die
Skalierung; bei mehreren Zuständen auf das, was irgendeiner zeichnet</source>
        <translation>cut the picture to what is drawn, plus 16 pixels times the
scale; for several states, to what any of them draws</translation>
    </message>
    <message>
        <source>QUELLE,ZIEL</source>
        <translation>SRC,DST</translation>
    </message>
    <message>
        <source>die Faktoren der Farbe  Vorgabe src-alpha,one-minus-src-alpha</source>
        <translation>the colour's factors  default src-alpha,one-minus-src-alpha</translation>
    </message>
    <message>
        <source>die Faktoren des Alphas  Vorgabe die der Farbe</source>
        <translation>the alpha's factors  default the colour's</translation>
    </message>
    <message>
        <source>GLEICHUNG[,ALPHA]</source>
        <translation>EQ[,EQ_ALPHA]</translation>
    </message>
    <message>
        <source>die Gleichung der Farbe und des Alphas  Vorgabe add</source>
        <translation>the equation of colour and alpha  default add</translation>
    </message>
    <message>
        <source>die konstante Farbe, Zahlen von 0 bis 1  Vorgabe 0,0,0,0</source>
        <translation>the constant colour, numbers from 0 to 1  default 0,0,0,0</translation>
    </message>
    <message>
        <source>die Farben mit ihrem Alpha vormultipliert, gemischt mit one,
one-minus-src-alpha; daher nicht mit --blend</source>
        <translation>the colours premultiplied by their alpha, blended with one,
one-minus-src-alpha; so not with --blend</translation>
    </message>
    <message>
        <source>ob transparente Schritte die Tiefe schreiben  Vorgabe on</source>
        <translation>whether transparent steps write depth  default on</translation>
    </message>
    <message>
        <source>die transparenten Teile wie gezeichnet oder nach den opaken von
hinten nach vorn sortiert  Vorgabe drawn</source>
        <translation>the transparent parts as drawn, or after the opaque ones sorted
from back to front  default drawn</translation>
    </message>
    <message>
        <source>die Farben der Szene sind sRGB-Werte, wie gespeichert; gemischt
wird in linearem Licht</source>
        <translation>the scene&apos;s colours are sRGB values as stored; blending
happens in linear light</translation>
    </message>
    <message>
        <source>Faktoren:</source>
        <translation>factors:</translation>
    </message>
    <message>
        <source>Gleichungen:</source>
        <translation>equations:</translation>
    </message>
    <message>
        <source>Kein Bild hat einen Alphakanal: dst-alpha ist überall 1.</source>
        <translation>No picture has an alpha channel: dst-alpha is 1 everywhere.</translation>
    </message>
    <message>
        <source>Kein Bild behält ein Alpha: --blend-alpha und die Gleichung
des Alphas ändern am Bild nichts.</source>
        <translation>No picture keeps an alpha: --blend-alpha and the equation
of alpha change nothing in the picture.</translation>
    </message>
    <message>
        <source>NAME=VON:BIS:SCHRITT</source>
        <translation>NAME=FROM:TO:STEP</translation>
    </message>
    <message>
        <source>NAME angle, value1, value2 oder value3; von VON bis BIS</source>
        <translation>NAME angle, value1, value2 or value3; from FROM up to TO</translation>
    </message>
    <message>
        <source>blend=Q,Z;Q,Z;...</source>
        <translation>blend=SRC,DST;SRC,DST;...</translation>
    </message>
    <message>
        <source>Faktorpaare wie bei --blend, durch ; getrennt</source>
        <translation>factor pairs as --blend takes them, separated by ;</translation>
    </message>
    <message>
        <source>das Bild nach jedem seiner Zeichenschritte (jede Würfelfläche
ein Schritt), das letzte ist das ganze Bild</source>
        <translation>the frame after each of its drawing steps (each face of the
cube a step of its own), the last the whole frame</translation>
    </message>
    <message>
        <source>... zweimal</source>
        <translation>... twice</translation>
    </message>
    <message>
        <source>ein Raster: der erste Parameter läuft nach rechts, der zweite
nach unten</source>
        <translation>a grid: the first parameter runs across, the second
down</translation>
    </message>
    <message>
        <source>SPALTEN</source>
        <translation>COLUMNS</translation>
    </message>
    <message>
        <source>die Zustände als ein beschriftetes Blatt in AUSGABE; für ein
Raster 0 oder die Anzahl des ersten Parameters</source>
        <translation>the states as one labelled sheet into OUTPUT; for a grid
0 or the first parameter's count</translation>
    </message>
    <message>
        <source>eine Überschrift über dem Blatt</source>
        <translation>a heading above the sheet</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>die Zustände als endlose Animation: DATEI.webp verlustfreies WebP,
DATEI.gif GIF (genau bis 256 Farben je Bild, höchstens 50 Bilder
je Sekunde), DATEI.mp4 H.264-Video (verlustbehaftet; nicht nach -
oder in eine Pipe)</source>
        <translation>the states as a looping animation: FILE.webp lossless WebP,
FILE.gif GIF (exact up to 256 colours a frame, at most 50 frames
a second), FILE.mp4 H.264 video (lossy; not to - or a pipe)</translation>
    </message>
    <message>
        <source>Bilder je Sekunde der Animation, 1 bis 100  Vorgabe 10</source>
        <translation>frames per second of the animation, 1 to 100  default 10</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>die Zustände als ORDNER/frame-0000.png, frame-0001.png, ...</source>
        <translation>the states as DIR/frame-0000.png, frame-0001.png, ...</translation>
    </message>
    <message>
        <source>jedes Fragment, das den Bildpixel X,Y erreicht (von links oben; mit
--scale in Gerätepixeln), der Reihe nach, mit Schritt, Farben, Tiefe,
Tiefentest und Mischungsrechnung, und das sortierte Ergebnis</source>
        <translation>every fragment that reached the picture pixel X,Y (from the top
left; device pixels with --scale), in order, with its step, colours,
depth, depth test and blend arithmetic, and the sorted result</translation>
    </message>
    <message>
        <source>die Sprache der Szene, der Beschriftung und dieses Textes  Vorgabe de</source>
        <translation>the language of the scene, the labels and this text  default de</translation>
    </message>
    <message>
        <source>dieser Text, auch -h</source>
        <translation>this text, also -h</translation>
    </message>
    <message>
        <source>die Version</source>
        <translation>the version</translation>
    </message>
    <message>
        <source>NAME example, motion, projection, view, equation, premultiplied,
depth-write, order, oit oder srgb</source>
        <translation>NAME example, motion, projection, view, equation, premultiplied,
depth-write, order, oit or srgb</translation>
    </message>
    <message>
        <source>die Geschichte als ein JSON-Objekt; mit --error-map die Zahlen der
Abweichung: method, largest, mean, share_over_2, depth_complexity</source>
        <translation>the history as one JSON object; with --error-map the figures of the
difference: method, largest, mean, share_over_2, depth_complexity</translation>
    </message>
    <message>
        <source>METHODE</source>
        <translation>METHOD</translation>
    </message>
    <message>
        <source>wie die transparenten Schritte gezeichnet werden: drawn (Vorgabe),
sorted (wie --order sorted), peel:N (Tiefenschälen, N Durchgänge),
dual-peel:N (2N Schichten in N Durchgängen), weighted[:7|:10]
(gewichtet, Gleichung 7 oder 10 des Artikels), lists[:N] (Listen je
Pixel, höchstens N Fragmente, Vorgabe 16), exact (jedes Pixel nach
Tiefe sortiert gemischt); N von 1 bis 64</source>
        <translation>how the transparent steps are drawn: drawn (default),
sorted (as --order sorted), peel:N (depth peeling, N passes),
dual-peel:N (2N layers in N passes), weighted[:7|:10]
(weighted, equation 7 or 10 of the paper), lists[:N] (per-pixel
lists, at most N fragments, default 16), exact (every pixel blended
sorted by depth); N from 1 to 64</translation>
    </message>
    <message>
        <source>neben dem Bild die Abweichung von --oit exact als Farbskala mit
Legende, in 1/255 des größten Kanals</source>
        <translation>beside the picture its difference from --oit exact as a colour
scale with a legend, in 1/255 of the largest channel</translation>
    </message>
    <message>
        <source>vergrößert die Körper um F (1 bis 3, etwa 1,5), wie die
Taste + im Fenster: die Projektion um den Ursprung verengt; Titel und
Beschriftung bleiben  Vorgabe 1</source>
        <translation>magnifies the bodies by F (1 to 3, such as 1.5), as the
window's + key does: the projection narrowed about the origin; the title
and the captions stay  default 1</translation>
    </message>
</context>
<context>
    <name>BlendLab</name>
    <message>
        <source>Mischlabor</source>
        <translation>Blend lab</translation>
    </message>
    <message>
        <source>wie die Farbe</source>
        <translation>as the colour</translation>
    </message>
    <message>
        <source>&amp;Quellfaktor der Farbe</source>
        <translation>&amp;Source factor of the colour</translation>
    </message>
    <message>
        <source>&amp;Zielfaktor der Farbe</source>
        <translation>&amp;Destination factor of the colour</translation>
    </message>
    <message>
        <source>Quellfaktor des &amp;Alphas</source>
        <translation>Source factor of the &amp;alpha</translation>
    </message>
    <message>
        <source>Zielfaktor des A&amp;lphas</source>
        <translation>Destination factor of the a&amp;lpha</translation>
    </message>
    <message>
        <source>Das Ziel-Alpha ist hier überall 1, denn weder das Fenster noch die Bilder haben einen Alphakanal: dst-alpha wirkt wie one, one-minus-dst-alpha wie zero, und src-alpha-saturate gibt der Farbe 0.</source>
        <translation>Destination alpha is 1 everywhere here, since neither the window nor the pictures have an alpha channel: dst-alpha acts as one, one-minus-dst-alpha as zero, and src-alpha-saturate gives the colour 0.</translation>
    </message>
    <message>
        <source>Kein Bild behält ein Alpha: die Faktoren und die Gleichung des Alphas ändern am Bild nichts.</source>
        <translation>No picture keeps an alpha: the factors and the equation of alpha change nothing in the picture.</translation>
    </message>
    <message>
        <source>&amp;Gleichung der Farbe</source>
        <translation>&amp;Equation of the colour</translation>
    </message>
    <message>
        <source>Gleichung des Alp&amp;has</source>
        <translation>Equation of the alp&amp;ha</translation>
    </message>
    <message>
        <source>Konstante Farbe, Rot</source>
        <translation>Constant colour, red</translation>
    </message>
    <message>
        <source>Konstante Farbe, Grün</source>
        <translation>Constant colour, green</translation>
    </message>
    <message>
        <source>Konstante Farbe, Blau</source>
        <translation>Constant colour, blue</translation>
    </message>
    <message>
        <source>Konstante Farbe, Alpha</source>
        <translation>Constant colour, alpha</translation>
    </message>
    <message>
        <source>&amp;Konstante Farbe (R, G, B, A)</source>
        <translation>&amp;Constant colour (R, G, B, A)</translation>
    </message>
    <message>
        <source>&amp;Vormultipliertes Alpha (one, one-minus-src-alpha)</source>
        <translation>&amp;Premultiplied alpha (one, one-minus-src-alpha)</translation>
    </message>
    <message>
        <source>Transparente Schritte schreiben die &amp;Tiefe</source>
        <translation>Transparent steps &amp;write depth</translation>
    </message>
    <message>
        <source>In linearem Licht mischen (&amp;sRGB)</source>
        <translation>Blend in li&amp;near light (sRGB)</translation>
    </message>
    <message>
        <source>Die Farben der Szene sind sRGB-Werte, wie gespeichert; gemischt wird in linearem Licht.</source>
        <translation>The scene&apos;s colours are sRGB values as stored; blending happens in linear light.</translation>
    </message>
    <message>
        <source>&amp;Reihenfolge der transparenten Teile</source>
        <translation>&amp;Order of the transparent parts</translation>
    </message>
    <message>
        <source>Wie in den &amp;Beispielen</source>
        <translation>As in the e&amp;xamples</translation>
    </message>
    <message>
        <source>vormultipliert</source>
        <translation>premultiplied</translation>
    </message>
    <message>
        <source>Farbe %1</source>
        <translation>colour %1</translation>
    </message>
    <message>
        <source>Alpha %1</source>
        <translation>alpha %1</translation>
    </message>
    <message>
        <source>Gleichung %1</source>
        <translation>equation %1</translation>
    </message>
    <message>
        <source>Gleichung des Alphas %1</source>
        <translation>alpha equation %1</translation>
    </message>
    <message>
        <source>konstante Farbe %1</source>
        <translation>constant colour %1</translation>
    </message>
    <message>
        <source>in linearem Licht (sRGB)</source>
        <translation>in linear light (sRGB)</translation>
    </message>
    <message>
        <source>Mischung geändert: %1</source>
        <translation>blending changed: %1</translation>
    </message>
    <message>
        <source>Beispi&amp;el</source>
        <translation>Exa&amp;mple</translation>
    </message>
    <message>
        <source>%1, Gleichung %2</source>
        <translation>%1, equation %2</translation>
    </message>
    <message>
        <source>Transparenz-&amp;Methode</source>
        <translation>Transparency me&amp;thod</translation>
    </message>
    <message>
        <source>&amp;Durchgänge oder Fragmente je Pixel</source>
        <translation>Passes or fra&amp;gments per pixel</translation>
    </message>
    <message>
        <source>Die Methoden mischen wie die Beispiele (src-alpha, one-minus-src-alpha, add, ohne sRGB); bei einer anderen Mischung gilt „wie gezeichnet“.</source>
        <translation>The methods blend as the examples do (src-alpha, one-minus-src-alpha, add, without sRGB); under another blend, “as drawn” holds.</translation>
    </message>
</context>
<context>
    <name>Lesson</name>
    <message>
        <source>Ohne Tiefentest liegt das zuletzt gezeichnete Dreieck oben. Bei ungeradem Wert1 kommt das halbtransparente blaue Dreieck zuletzt: in der Überlappung mischen sich Rot und Blau. Bei geradem Wert1 deckt das opake rote Dreieck das blaue zu.</source>
        <translation>With the depth test off the last triangle drawn lies on top. An odd Value1 draws the half-transparent blue one last, so the overlap mixes red and blue; an even Value1 lets the opaque red one cover it.</translation>
    </message>
    <message>
        <source>Wert1 ungerade und gerade: die Reihenfolge entscheidet.</source>
        <translation>Value1 odd and even: the order decides.</translation>
    </message>
    <message>
        <source>Drei Dreiecke, immer rot, grün, blau gezeichnet; ihre Alphawerte sind Wert1 bis Wert3 mal 0,05. Wert1 bis Wert3 sind die drei Zahlenfelder im Fenster des Programms, je von 0 bis 20. Jedes spätere Dreieck mischt sich mit dem, was schon da ist.</source>
        <translation>Three triangles, always drawn red, green, blue, with alphas Value1 to Value3 times 0.05. Value1 to Value3 are the three number fields in the program's window, each from 0 to 20. Each later one is blended over what is already there.</translation>
    </message>
    <message>
        <source>Wert3 von 0 bis 20: das blaue Dreieck von durchsichtig bis opak.</source>
        <translation>Value3 from 0 to 20: the blue triangle from clear to opaque.</translation>
    </message>
    <message>
        <source>Erst die opake Kugel, dann der transparente Würfel, der hier hinter ihr vorbeizieht: wo die Kugel ihn verdeckt, fällt er durch den Tiefentest. Ein Klick auf die rechte Hälfte der Kugel, hinter der der Würfel liegt, zeigt es.</source>
        <translation>The opaque sphere first, then the transparent cube, which passes behind it here: where the sphere hides it, it fails the depth test. A click on the right half of the sphere, where the cube lies behind it, shows it.</translation>
    </message>
    <message>
        <source>Wert1 von 0 bis 20: der Würfel von durchsichtig bis opak.</source>
        <translation>Value1 from 0 to 20: the cube from clear to opaque.</translation>
    </message>
    <message>
        <source>Eine kleine opake Kugel in einem transparenten Würfel; bei Wert1 = 20 ist der Würfel undurchsichtig und die Kugel verschwindet. Welche Würfelflächen sich mischen, entscheidet die Reihenfolge, in der sie gezeichnet werden.</source>
        <translation>A small opaque sphere inside a transparent cube; at Value1 = 20 the cube is opaque and the sphere disappears. Which faces of the cube blend depends on the order in which they are drawn.</translation>
    </message>
    <message>
        <source>Pixel (%1, %2): Hintergrund %3, Endfarbe %4</source>
        <translation>Pixel (%1, %2): background %3, final colour %4</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>vorher</source>
        <translation>before</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>Fragment</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>Tiefe</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Tiefentest</source>
        <translation>Depth test</translation>
    </message>
    <message>
        <source>Mischung</source>
        <translation>Blending</translation>
    </message>
    <message>
        <source>nachher</source>
        <translation>after</translation>
    </message>
    <message>
        <source>ersetzt, nicht gemischt</source>
        <translation>replaces, not blended</translation>
    </message>
    <message>
        <source>verworfen</source>
        <translation>discarded</translation>
    </message>
    <message>
        <source>gemischt mit %1</source>
        <translation>blended with %1</translation>
    </message>
    <message>
        <source>Unter sRGB zeigt die Seite das Byte, das GL gespeichert hat. Ihre eigene Rechnung kann eine Stufe davon abweichen: GL nähert die Wurzeln der sRGB-Kodierung mit einem Befehl des Prozessors an, den JavaScript nicht hat, und die Farbe eines Fragments ist nur als sein Byte bekannt.</source>
        <translation>Under sRGB the page shows the byte that GL stored. Its own arithmetic may lie one step from it: GL approximates the roots of the sRGB encoding with a processor instruction that JavaScript lacks, and a fragment's colour is known only as its byte.</translation>
    </message>
    <message>
        <source>Kein Fragment erreicht dieses Pixel; es zeigt den Hintergrund.</source>
        <translation>No fragment reaches this pixel; it shows the background.</translation>
    </message>
    <message>
        <source>Nach %1 Fragmenten abgeschnitten.</source>
        <translation>Cut after %1 fragments.</translation>
    </message>
    <message>
        <source>Von hinten nach vorn gemischt wäre es %1.</source>
        <translation>Blended from back to front it would be %1.</translation>
    </message>
    <message>
        <source>Richtig: Das Pixel hat die Farbe %1.</source>
        <translation>Right: the pixel has the colour %1.</translation>
    </message>
    <message>
        <source>Nicht richtig: %1 liegt mehr als 2 von der Farbe %2 entfernt. So entsteht sie:</source>
        <translation>Not right: %1 lies more than 2 away from the colour %2. This is how it comes about:</translation>
    </message>
    <message>
        <source>Bitte drei ganze Zahlen von 0 bis 255 eingeben.</source>
        <translation>Please enter three whole numbers from 0 to 255.</translation>
    </message>
    <message>
        <source>Die Geschichte wird geladen …</source>
        <translation>Loading the history …</translation>
    </message>
    <message>
        <source>Aufgabe %1: Welche Farbe hat dieses Pixel?</source>
        <translation>Exercise %1: What colour is this pixel?</translation>
    </message>
    <message>
        <source>Ausschnitt um das Pixel (%1, %2), das Pixel in der Mitte umrahmt</source>
        <translation>Detail around the pixel (%1, %2), the pixel framed in the middle</translation>
    </message>
    <message>
        <source>Pixel (%1, %2). Der Hintergrund ist %3. Diese Fragmente erreichen das Pixel, in dieser Reihenfolge:</source>
        <translation>Pixel (%1, %2). The background is %3. These fragments reach the pixel, in this order:</translation>
    </message>
    <message>
        <source>%1: Farbe %2, Alpha %3, %4</source>
        <translation>%1: colour %2, alpha %3, %4</translation>
    </message>
    <message>
        <source>gemischt</source>
        <translation>blended</translation>
    </message>
    <message>
        <source>nicht gemischt</source>
        <translation>not blended</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Prüfen</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Transparenz in OpenGL: eine Lektion mit Projekt MORVENTA</source>
        <translation>Transparency in OpenGL: a lesson with Projekt MORVENTA</translation>
    </message>
    <message>
        <source>Beispiel %1</source>
        <translation>Example %1</translation>
    </message>
    <message>
        <source>Das Bild und die Geschichte jedes Pixels</source>
        <translation>The picture and the history of every pixel</translation>
    </message>
    <message>
        <source>Klicken Sie auf ein Pixel, oder gehen Sie mit der Tabulatortaste auf das Bild und bewegen Sie die Markierung mit den Pfeiltasten (mit Umschalt zehn Pixel weit). Darunter steht, welche Fragmente das Pixel erreichen und wie sich seine Farbe ergibt.</source>
        <translation>Click a pixel, or move to the picture with the Tab key and move the mark with the arrow keys (with Shift ten pixels at a time). Below it you see which fragments reach the pixel and how its colour comes about.</translation>
    </message>
    <message>
        <source>Wie das Programm es zeichnet: %1</source>
        <translation>As the program draws it: %1</translation>
    </message>
    <message>
        <source>Pixel von %1 erkunden</source>
        <translation>Explore the pixels of %1</translation>
    </message>
    <message>
        <source>Schritt für Schritt</source>
        <translation>Step by step</translation>
    </message>
    <message>
        <source>Das Bild nach jedem Zeichenschritt; jede Würfelfläche ist ein Schritt.</source>
        <translation>The picture after each drawing step; each face of the cube is a step.</translation>
    </message>
    <message>
        <source>Die Szene dreht sich</source>
        <translation>The scene turns</translation>
    </message>
    <message>
        <source>Die Werte, auf die es ankommt</source>
        <translation>The values that matter</translation>
    </message>
    <message>
        <source>Andere Mischfaktoren</source>
        <translation>Other blend factors</translation>
    </message>
    <message>
        <source>Aufgaben</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Richtig gelöste Aufgaben:</source>
        <translation>Exercises answered right:</translation>
    </message>
    <message>
        <source>Abspielen</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Addiert Quelle und Ziel: vor der roten Kugel wird Grün plus Rot Gelb; vor dem hellen Hintergrund bleibt jeder Kanal bei 255 stehen, dort verschwindet der Würfel.</source>
        <translation>Adds source and destination: before the red sphere green plus red turns yellow; before the light background each channel stops at 255, so the cube vanishes there.</translation>
    </message>
    <message>
        <source>Alpha und die Mischgleichung</source>
        <translation>Alpha and the blend equation</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Begrenzung</source>
        <translation>Clamping</translation>
    </message>
    <message>
        <source>Begriffe</source>
        <translation>Terms</translation>
    </message>
    <message>
        <source>%1 nach Schritt %2: %3</source>
        <translation>%1 after step %2: %3</translation>
    </message>
    <message>
        <source>%1, gedreht: %2</source>
        <translation>%1, turned: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Bild %1 von %2: %3</source>
        <translation>Picture %1 of %2: %3</translation>
    </message>
    <message>
        <source>Das Bild nach jedem Zeichenschritt.</source>
        <translation>The picture after each drawing step.</translation>
    </message>
    <message>
        <source>Das Rezept: erst das Opake, dann das Transparente ohne Tiefe zu schreiben, von hinten nach vorn sortiert.</source>
        <translation>The recipe: the opaque first, then the transparent without writing depth, sorted back to front.</translation>
    </message>
    <message>
        <source>Das Verrechnen der Farbe eines Fragments (Quelle) mit der Farbe, die schon im Pixel steht (Ziel), nach glBlendFunc und glBlendEquation. Ohne Mischen ersetzt das Fragment die Farbe.</source>
        <translation>Combining a fragment's colour (the source) with the colour already in the pixel (the destination), as glBlendFunc and glBlendEquation say. Without blending the fragment replaces the colour.</translation>
    </message>
    <message>
        <source>Das übliche Paar: Alpha Anteile der Quelle, der Rest vom Ziel; der Würfel deckt zur Hälfte.</source>
        <translation>The usual pair: alpha parts of the source, the rest of the destination; the cube covers by half.</translation>
    </message>
    <message>
        <source>Der Schieberegler dreht die Szene in Schritten von %1 Grad; „Abspielen“ dreht sie mit zehn Bildern je Sekunde.</source>
        <translation>The slider turns the scene in steps of %1 degrees; “Play” turns it at ten pictures a second.</translation>
    </message>
    <message>
        <source>Der Teil einer Fläche, der auf genau ein Pixel fällt, mit Farbe, Alpha und Tiefe. Mehrere Fragmente können dasselbe Pixel erreichen; die Geschichte eines Pixels listet sie in der Reihenfolge, in der sie kommen.</source>
        <translation>The part of a surface that falls on exactly one pixel, with colour, alpha and depth. Several fragments can reach the same pixel; a pixel's history lists them in the order in which they come.</translation>
    </message>
    <message>
        <source>Der Tiefentest</source>
        <translation>The depth test</translation>
    </message>
    <message>
        <source>Der Vergleich der Tiefe eines Fragments mit der im Tiefenpuffer, nach glDepthFunc; mit GL_LESS besteht ein Fragment, das näher liegt. Ist der Test aus (glDisable(GL_DEPTH_TEST)) oder steht er auf GL_ALWAYS, besteht jedes Fragment.</source>
        <translation>The comparison of a fragment's depth with the one in the depth buffer, as glDepthFunc says; with GL_LESS a fragment that lies nearer passes. With the test off (glDisable(GL_DEPTH_TEST)) or set to GL_ALWAYS, every fragment passes.</translation>
    </message>
    <message>
        <source>Die Bytes gemischt, wie sie gespeichert sind.</source>
        <translation>The bytes blended as they are stored.</translation>
    </message>
    <message>
        <source>Die Deckkraft eines Fragments, von 0 (ganz durchsichtig) bis 1 (opak, undurchsichtig). In den Beispielen ist Alpha ein Wert mal 0,05.</source>
        <translation>A fragment's opacity, from 0 (fully see-through) to 1 (opaque). In the examples alpha is a value times 0.05.</translation>
    </message>
    <message>
        <source>Die GL-Aufrufe</source>
        <translation>The GL calls</translation>
    </message>
    <message>
        <source>Die Reihenfolge</source>
        <translation>The drawing order</translation>
    </message>
    <message>
        <source>Die Seite einer Fläche, die von der Kamera weg zeigt. Beim Würfel sind das die hinteren Flächen, die man nur durch eine transparente Vorderseite sieht.</source>
        <translation>The side of a surface that faces away from the camera. On the cube these are the rear faces, seen only through a transparent front face.</translation>
    </message>
    <message>
        <source>Die gespeicherten Bytes sind sRGB-kodiert: der Wert 128 ist nicht halb so hell wie 255, sondern etwa ein Fünftel. Mischt GL die Bytes selbst, wird eine halbe Mischung zu dunkel. Mit GL_FRAMEBUFFER_SRGB rechnet GL in [[linear-light|linearem Licht]]: es wandelt beide Farben vor dem Mischen in Lichtmengen um und das Ergebnis zurück. Links die Bytes gemischt, rechts in linearem Licht.</source>
        <translation>The stored bytes are sRGB-encoded: the value 128 is not half as bright as 255 but about a fifth. When GL blends the bytes themselves, a half blend comes out too dark. With GL_FRAMEBUFFER_SRGB GL computes in [[linear-light|linear light]]: it turns both colours into amounts of light before blending and the result back. On the left the bytes blended, on the right in linear light.</translation>
    </message>
    <message>
        <source>Die transparenten Teile nach ihrer Entfernung geordnet, der fernste zuerst, und so gemischt. Jedes Fragment mischt sich dann mit allem, was hinter ihm liegt; die Geschichte eines Pixels nennt die Farbe, die so entstünde.</source>
        <translation>The transparent parts ordered by their distance, the farthest first, and blended so. Each fragment then blends with everything behind it; a pixel's history names the colour this would give.</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Ein Fragment, das den Tiefentest besteht, schreibt normalerweise auch seine Tiefe ([[depth-write|Tiefe schreiben]]). Dann fällt alles, was danach dahinter kommt, durch den Tiefentest, obwohl man es durch die transparente Fläche sehen müsste: in Beispiel 9.4 fehlen so [[back-face|Rückseiten]] des Würfels. Das Rezept: erst alles Opake zeichnen, mit Tiefentest und Tiefe schreiben; dann das Transparente mit Tiefentest, aber ohne die Tiefe zu schreiben (glDepthMask(GL_FALSE)), [[sorted|von hinten nach vorn sortiert]].</source>
        <translation>A fragment that passes the depth test normally writes its depth as well ([[depth-write|depth writes]]). Then everything that comes later behind it fails the depth test, although it should be seen through the transparent surface: in example 9.4 this is how [[back-face|back faces]] of the cube go missing. The recipe: draw everything opaque first, with the depth test and depth writes; then the transparent parts with the depth test but without writing depth (glDepthMask(GL_FALSE)), [[sorted|sorted back to front]].</translation>
    </message>
    <message>
        <source>Ein Fragment, das den Tiefentest nicht besteht, wird verworfen: es wird weder gemischt noch geschrieben, das Pixel bleibt, wie es war.</source>
        <translation>A fragment that fails the depth test is discarded: it is neither blended nor written, and the pixel stays as it was.</translation>
    </message>
    <message>
        <source>Ein Kanal speichert ganze Zahlen von 0 bis 255, also wird gerundet. Erst wird Alpha selbst ein Byte: 0,50 · 255 = 127,5 liegt genau in der Mitte und wird zur geraden Zahl 128 gerundet. Der Faktor der Quelle ist damit 128/255, der des Ziels 1 − Alpha = 127/255. Dann wird jedes Produkt zur nächsten ganzen Zahl gerundet: Blau 255 als Quelle gibt 255 · 128/255 = 128, Rot 255 als Ziel gibt 255 · 127/255 = 127. Darum ist Blau mit Alpha 0,50 über Rot (127, 0, 128) und nicht (127,5, 0, 127,5). Die Aufgaben nehmen eine Antwort an, die in jedem Kanal höchstens 2 daneben liegt.</source>
        <translation>A channel stores whole numbers from 0 to 255, so results are rounded. First alpha itself becomes a byte: 0.50 · 255 = 127.5 lies exactly halfway and is rounded to the even number 128. The source's factor is thus 128/255, the destination's 1 − alpha = 127/255. Then each product is rounded to the nearest whole number: blue 255 as the source gives 255 · 128/255 = 128, red 255 as the destination gives 255 · 127/255 = 127. That is why blue with alpha 0.50 over red is (127, 0, 128) and not (127.5, 0, 127.5). The exercises accept an answer up to 2 off in each channel.</translation>
    </message>
    <message>
        <source>Ein Kanal speichert nur 0 bis 255. Ergibt eine Summe mehr, bleibt sie bei 255 stehen; ergibt eine Differenz weniger als 0, wird 0 gespeichert. So wird 200 + 100 zu 255.</source>
        <translation>A channel stores only 0 to 255. Where a sum comes to more, it stops at 255; where a difference comes to less than 0, 0 is stored. So 200 + 100 becomes 255.</translation>
    </message>
    <message>
        <source>Farbwerte, die der Lichtmenge proportional sind. Gespeicherte sRGB-Bytes sind es nicht: sie geben dunklen Tönen mehr Stufen. Mit GL_FRAMEBUFFER_SRGB wandelt GL vor dem Mischen in lineares Licht um und danach zurück.</source>
        <translation>Colour values proportional to the amount of light. Stored sRGB bytes are not: they give dark tones more steps. With GL_FRAMEBUFFER_SRGB, GL converts to linear light before blending and back afterwards.</translation>
    </message>
    <message>
        <source>Für jeden Zeichenschritt die Aufrufe, die den Zustand von GL setzen, so wie das Bild ihn beim Zeichnen hat: aus GL gelesen, während das Bild gezeichnet wird.</source>
        <translation>For each drawing step the calls that set GL's state as the picture has it while drawing: read from GL while the picture is drawn.</translation>
    </message>
    <message>
        <source>In Beispiel 9.1 ist der Tiefentest aus: jedes Fragment besteht, und was zuletzt kommt, liegt oben. Ein opakes Fragment ersetzt die Farbe, ein transparentes mischt sich mit ihr. Dieselbe Ansicht in zwei Reihenfolgen: links zuerst das opake rote, dann das halbtransparente blaue Dreieck; rechts umgekehrt. Mischen hängt von der Reihenfolge ab: Blau über Rot gibt eine andere Farbe als Rot über Blau.</source>
        <translation>In example 9.1 the depth test is off: every fragment passes, and what comes last lies on top. An opaque fragment replaces the colour, a transparent one blends with it. The same view in two orders: on the left first the opaque red, then the half-transparent blue triangle; on the right the other way round. Blending depends on the order: blue over red gives another colour than red over blue.</translation>
    </message>
    <message>
        <source>In linearem Licht gemischt: halbe Mischungen werden heller.</source>
        <translation>Blended in linear light: half blends come out brighter.</translation>
    </message>
    <message>
        <source>Jede Fläche zerfällt beim Zeichnen in [[fragment|Fragmente]], eines je Pixel. Ein Fragment bringt eine Farbe und ein [[alpha|Alpha]] mit: 1 heißt opak (undurchsichtig), 0 ganz durchsichtig. Ist das [[blending|Mischen]] an, rechnet OpenGL mit glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) in jedem Kanal: neue Farbe = Alpha · Quelle + (1 − Alpha) · vorher. In Beispiel 9.2 kommen drei Dreiecke nacheinander, rot, grün, blau; jedes mischt sich mit dem, was schon da ist. Jedes Ergebnis ist eine ganze Zahl von 0 bis 255; wie dabei gerundet wird, steht unter [[rounding|Rundung]].</source>
        <translation>While it is drawn, every surface falls apart into [[fragment|fragments]], one per pixel. A fragment brings a colour and an [[alpha|alpha]]: 1 means opaque, 0 fully see-through. With [[blending|blending]] on, OpenGL computes with glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) in each channel: new colour = alpha · source + (1 − alpha) · before. In example 9.2 three triangles come one after another, red, green, blue; each blends with what is already there. Every result is a whole number from 0 to 255; how it is rounded is told under [[rounding|rounding]].</translation>
    </message>
    <message>
        <source>Jedes Fragment hat eine [[depth|Tiefe]] von 0 bis 1: 0 liegt ganz vorn, an der nahen Ebene der Kamera, 1 ganz hinten, an der fernen. Der [[depth-test|Tiefentest]] vergleicht sie mit der Tiefe, die schon im Pixel steht; mit GL_LESS besteht nur ein Fragment, das näher liegt. Ein Fragment, das nicht besteht, wird [[discarded|verworfen]] und ändert das Pixel nicht. In Beispiel 9.3 kommt erst die opake Kugel, dann der transparente Würfel. In diesem Bild zieht der Würfel hinter der Kugel vorbei: wo sie ihn verdeckt, fällt er durch den Tiefentest. Dreht sich die Szene weiter, kommt er nach vorn, und die Kugel scheint durch ihn hindurch.</source>
        <translation>Every fragment has a [[depth|depth]] from 0 to 1: 0 lies at the very front, at the camera's near plane, 1 at the very back, at the far one. The [[depth-test|depth test]] compares it with the depth already stored for the pixel; with GL_LESS only a fragment that lies nearer passes. A fragment that fails is [[discarded|discarded]] and leaves the pixel as it was. In example 9.3 the opaque sphere comes first, then the transparent cube. In this picture the cube passes behind the sphere: where the sphere hides it, it fails the depth test. As the scene turns on, the cube comes to the front, and the sphere shows through it.</translation>
    </message>
    <message>
        <source>Mischen</source>
        <translation>Blending</translation>
    </message>
    <message>
        <source>Mischen in linearem Licht</source>
        <translation>Blending in linear light</translation>
    </message>
    <message>
        <source>Multipliziert Quelle und Ziel wie ein Farbfilter: vor dem Hintergrund bleibt der Würfel grün, vor der roten Kugel wird er dunkelgrün, denn sie hat kaum Grün, das er durchlassen kann.</source>
        <translation>Multiplies source and destination like a colour filter: before the background the cube stays green, before the red sphere it turns dark green, since the sphere has hardly any green for it to let through.</translation>
    </message>
    <message>
        <source>Nimmt dem Ziel, was die Quelle an Farbe hat: das Grün verschwindet aus dem Hintergrund, der purpurn wird; die rote Kugel bleibt rot.</source>
        <translation>Takes from the destination what colour the source has: the green leaves the background, which turns purple; the red sphere stays red.</translation>
    </message>
    <message>
        <source>Ob ein Fragment, das den Tiefentest besteht, seine Tiefe in den Tiefenpuffer schreibt (glDepthMask(GL_TRUE)) oder nicht (glDepthMask(GL_FALSE)). Was nicht geschrieben wird, verdeckt später nichts.</source>
        <translation>Whether a fragment that passes the depth test writes its depth into the depth buffer (glDepthMask(GL_TRUE)) or not (glDepthMask(GL_FALSE)). What is not written hides nothing later.</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Rounding</translation>
    </message>
    <message>
        <source>Rückseite</source>
        <translation>Back face</translation>
    </message>
    <message>
        <source>Schritt %1 von %2: %3</source>
        <translation>Step %1 of %2: %3</translation>
    </message>
    <message>
        <source>Tiefe schreiben</source>
        <translation>Depth writes</translation>
    </message>
    <message>
        <source>Tiefe schreiben aus: alle Flächen mischen sich, aber in der Reihenfolge, in der sie gezeichnet werden.</source>
        <translation>Depth writes off: every face blends, but in the order in which it is drawn.</translation>
    </message>
    <message>
        <source>Tiefe schreiben, und das Rezept</source>
        <translation>Depth writes, and the recipe</translation>
    </message>
    <message>
        <source>Wert1 gerade: erst das blaue, dann das rote Dreieck; das opake Rot ersetzt, was darunter liegt.</source>
        <translation>Value1 even: first the blue, then the red triangle; the opaque red replaces what lies beneath it.</translation>
    </message>
    <message>
        <source>Wert1 ungerade: erst das opake rote, dann das halbtransparente blaue Dreieck; in der Überlappung mischt sich Blau mit Rot.</source>
        <translation>Value1 odd: first the opaque red, then the half-transparent blue triangle; where they overlap, blue blends with red.</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Wie gezeichnet, Tiefe schreiben an: Flächen, die hinter einer schon gezeichneten liegen, fallen durch den Tiefentest und fehlen.</source>
        <translation>As drawn, depth writes on: faces behind one drawn before them fail the depth test and are missing.</translation>
    </message>
    <message>
        <source>Wie weit ein Fragment von der Kamera entfernt ist, von 0 (an der nahen Ebene, ganz vorn) bis 1 (an der fernen Ebene, ganz hinten). Der Tiefenpuffer hält für jedes Pixel die Tiefe, die zuletzt geschrieben wurde.</source>
        <translation>How far a fragment lies from the camera, from 0 (at the near plane, at the very front) to 1 (at the far plane, at the very back). The depth buffer keeps for each pixel the depth written last.</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>glBlendFunc wählt, womit Quelle und Ziel malgenommen werden; GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA ist ein Paar unter vielen. Hier dieselbe Ansicht von Beispiel 9.3, der grüne Würfel mit Alpha 0,50 vor der roten Kugel, mit vier Paaren. Ergibt eine Summe mehr als 255, bleibt sie bei 255 stehen ([[clamp|Begrenzung]]). Mit dem Rechner darunter lässt sich jedes Paar an eigenen Farben ausprobieren.</source>
        <translation>glBlendFunc chooses what source and destination are multiplied by; GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA is one pair among many. Here the same view of example 9.3, the green cube with alpha 0.50 before the red sphere, with four pairs. Where a sum comes to more than 255, it stops at 255 ([[clamp|clamping]]). With the calculator below, each pair can be tried on colours of your own.</translation>
    </message>
    <message>
        <source>lineares Licht</source>
        <translation>Linear light</translation>
    </message>
    <message>
        <source>von hinten nach vorn gemischt</source>
        <translation>blended back to front</translation>
    </message>
    <message>
        <source>// zeichnet: %1, Alpha %2</source>
        <translation>// draws: %1, alpha %2</translation>
    </message>
    <message>
        <source>//   Flächen in dieser Reihenfolge: %1</source>
        <translation>//   faces in this order: %1</translation>
    </message>
    <message>
        <source>Ein Teil der Seite funktioniert nicht: %1</source>
        <translation>Part of the page does not work: %1</translation>
    </message>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Dieser Browser kann die Geschichten der Pixel nicht entpacken (%1); die Erkunder bleiben leer, der Rest der Seite funktioniert.</source>
        <translation>This browser cannot unpack the pixels&apos; histories (%1); the explorers stay empty, the rest of the page works.</translation>
    </message>
    <message>
        <source>Die Geschichte dieses Pixels kann in diesem Browser nicht geladen werden.</source>
        <translation>This pixel&apos;s history cannot be loaded in this browser.</translation>
    </message>
    <message>
        <source>Diese Aufgabe kann in diesem Browser nicht geprüft werden: Die Geschichte ihres Pixels lässt sich nicht laden.</source>
        <translation>This exercise cannot be checked in this browser: its pixel&apos;s history cannot be loaded.</translation>
    </message>
    <message>
        <source>Der gespeicherte Fortschritt ist beschädigt; die Lektion beginnt von vorn.</source>
        <translation>The saved progress is damaged; the lesson starts afresh.</translation>
    </message>
    <message>
        <source>Ergebnis speichern</source>
        <translation>Save result</translation>
    </message>
    <message>
        <source>Der Fortschritt auf der Lernplattform gehört zu einer anderen Fassung dieser Lektion; sie beginnt von vorn.</source>
        <translation>The learning platform&apos;s record belongs to another version of this lesson; it starts afresh.</translation>
    </message>
    <message>
        <source>Die Lernplattform hat %1 nicht angenommen (Fehler %2); der Fortschritt wird vielleicht nicht gespeichert.</source>
        <translation>The learning platform did not accept %1 (error %2); progress may not be saved.</translation>
    </message>
    <message>
        <source>Die Lernplattform hat die Lektion nicht angenommen (Fehler %1); der Fortschritt bleibt nur in diesem Browser.</source>
        <translation>The learning platform did not accept the lesson (error %1); progress is kept in this browser only.</translation>
    </message>
    <message>
        <source>Dieser Browser erlaubt der Seite nicht, den Fortschritt zu speichern; er geht beim Neuladen verloren.</source>
        <translation>This browser does not let the page keep your progress; it is lost on reload.</translation>
    </message>
    <message>
        <source>Keine Aufgabe %1 auf dieser Seite.</source>
        <translation>No exercise %1 on this page.</translation>
    </message>
    <message>
        <source>Mischrechner</source>
        <translation>Blend calculator</translation>
    </message>
    <message>
        <source>Stellen Sie ein, was OpenGL mischt; darunter steht, was es speichert, mit der Rechnung wie in der Geschichte eines Pixels. Das Ziel hat immer Alpha 1, wie jedes Bild des Programms.</source>
        <translation>Set what OpenGL blends; below you see what it stores, with the arithmetic as a pixel&apos;s history writes it. The destination&apos;s alpha is always 1, as in every picture of the program.</translation>
    </message>
    <message>
        <source>Ziel: die Farbe, die schon im Bild ist (0 bis 255)</source>
        <translation>Destination: the colour already in the picture (0 to 255)</translation>
    </message>
    <message>
        <source>Quelle: die Farbe des neuen Fragments (0 bis 255), Alpha von 0 bis 1</source>
        <translation>Source: the new fragment&apos;s colour (0 to 255), alpha from 0 to 1</translation>
    </message>
    <message>
        <source>Faktor der Quelle</source>
        <translation>Source factor</translation>
    </message>
    <message>
        <source>Faktor des Ziels</source>
        <translation>Destination factor</translation>
    </message>
    <message>
        <source>Gleichung</source>
        <translation>Equation</translation>
    </message>
    <message>
        <source>Konstante Farbe (glBlendColor, 0 bis 1)</source>
        <translation>Constant colour (glBlendColor, 0 to 1)</translation>
    </message>
    <message>
        <source>in linearem Licht mischen (sRGB)</source>
        <translation>blend in linear light (sRGB)</translation>
    </message>
    <message>
        <source>Gespeichert wird %1.</source>
        <translation>Stored: %1.</translation>
    </message>
    <message>
        <source>Farben sind ganze Zahlen von 0 bis 255, Alpha und die konstante Farbe Zahlen von 0 bis 1.</source>
        <translation>Colours are whole numbers from 0 to 255; alpha and the constant colour are numbers from 0 to 1.</translation>
    </message>
    <message>
        <source>Ohne Sortieren</source>
        <translation>Without sorting</translation>
    </message>
    <message>
        <source>Drei Rechtecke, rot, grün, blau gezeichnet, mit den Alphawerten Wert1 bis Wert3 mal 0,05; sie schneiden sich, und jedes liegt an einer Stelle vor und an einer anderen hinter den anderen. Gezeichnet wird in dieser Reihenfolge, mit Tiefentest und Tiefe schreiben: Wo ein späteres Rechteck hinter einem früheren liegt, fällt es durch den Tiefentest und fehlt.</source>
        <translation>Three rectangles, drawn red, green, blue, with the alphas Value1 to Value3 times 0.05; they cut through each other, and each lies in front of the others at one place and behind them at another. They are drawn in this order, with the depth test and depth writes: where a later rectangle lies behind an earlier one, it fails the depth test and is missing.</translation>
    </message>
    <message>
        <source>Wert2 von 0 bis 20: das grüne Rechteck von durchsichtig bis opak.</source>
        <translation>Value2 from 0 to 20: the green rectangle from transparent to opaque.</translation>
    </message>
    <message>
        <source>Wie gezeichnet: rot, grün, blau, mit Tiefe schreiben. Wo ein späteres Rechteck hinter einem früheren liegt, fällt es durch den Tiefentest und fehlt.</source>
        <translation>As drawn: red, green, blue, with depth writes. Where a later rectangle lies behind an earlier one, it fails the depth test and is missing.</translation>
    </message>
    <message>
        <source>Tiefenschälen mit 2 Durchgängen: an jedem Pixel die zwei nächsten Schichten; wo drei übereinander liegen, fehlt die hinterste.</source>
        <translation>Depth peeling with 2 passes: the two nearest layers at each pixel; where three lie over each other, the farthest is missing.</translation>
    </message>
    <message>
        <source>Tiefenschälen mit 3 Durchgängen, so vielen, wie hier höchstens Schichten übereinander liegen: bis auf die Rundung exakt.</source>
        <translation>Depth peeling with 3 passes, as many as the largest number of overlapping layers here: exact up to the rounding.</translation>
    </message>
    <message>
        <source>Doppeltes Tiefenschälen mit 1 Durchgang: die nächste und die fernste Schicht; wo drei übereinander liegen, fehlt die mittlere.</source>
        <translation>Dual depth peeling with 1 pass: the nearest and the farthest layer; where three lie over each other, the middle one is missing.</translation>
    </message>
    <message>
        <source>Fragmentlisten mit bis zu 16 Fragmenten je Pixel: jedes Fragment gespeichert und jedes Pixel sortiert, bis auf die Rundung exakt.</source>
        <translation>Fragment lists with up to 16 fragments per pixel: every fragment stored and each pixel sorted, exact up to the rounding.</translation>
    </message>
    <message>
        <source>Schicht</source>
        <translation>layer</translation>
    </message>
    <message>
        <source>Tiefenschälen</source>
        <translation>depth peeling</translation>
    </message>
    <message>
        <source>Everitt (2001): Jeder Durchgang zeichnet alle transparenten Teile und behält an jedem Pixel nur das nächste Fragment hinter der Schicht des Durchgangs davor. Mit so vielen Durchgängen wie Schichten ist das Bild exakt. Doppeltes Tiefenschälen (Bavoil und Myers 2008) nimmt je Durchgang eine Schicht von vorn und eine von hinten.</source>
        <translation>Everitt (2001): each pass draws all transparent parts and keeps at each pixel only the nearest fragment behind the layer of the pass before. With as many passes as layers the picture is exact. Dual depth peeling (Bavoil and Myers 2008) takes one layer from the front and one from the back in each pass.</translation>
    </message>
    <message>
        <source>gewichtetes Mischen</source>
        <translation>weighted blending</translation>
    </message>
    <message>
        <source>Fragmentliste</source>
        <translation>fragment list</translation>
    </message>
    <message>
        <source>Yang et al. (2010): Jedes Pixel sammelt seine Fragmente in einer Liste, die danach nach Tiefe sortiert und von hinten nach vorn gemischt wird. Exakt, solange die Liste groß genug ist; was über ihr Budget hinaus ankommt, fällt weg.</source>
        <translation>Yang et al. (2010): each pixel collects its fragments in a list, which is then sorted by depth and blended from back to front. Exact as long as the list is large enough; what arrives beyond its budget is left out.</translation>
    </message>
    <message>
        <source>Sieben Kapitel erzählen, wie OpenGL transparente Flächen mischt und warum Reihenfolge und Tiefe die Farbe entscheiden. Bei jedem Bild zeigt ein Klick auf ein Pixel, welche Fragmente es erreichen und wie seine Farbe entsteht; die Aufgaben prüfen Ihre Rechnung; die Begriffe stehen am Ende erklärt.</source>
        <translation>Seven chapters tell how OpenGL blends transparent surfaces and why order and depth decide the colour. In each picture a click on a pixel shows which fragments reach it and how its colour comes about; the exercises check your arithmetic; the terms are explained at the end.</translation>
    </message>
    <message>
        <source>Die exakte Antwort: %1</source>
        <translation>The exact answer: %1</translation>
    </message>
    <message>
        <source>Die exakte Antwort: jedes Pixel für sich nach Tiefe sortiert und von hinten nach vorn gemischt. Hier liegen an einem Pixel bis zu %1 Schichten übereinander: die Tiefenkomplexität des Bildes.</source>
        <translation>The exact answer: each pixel on its own sorted by depth and blended from back to front. Here up to %1 layers lie over each other at a pixel: the depth complexity of the picture.</translation>
    </message>
    <message>
        <source>Die Ebenen, %1</source>
        <translation>The planes, %1</translation>
    </message>
    <message>
        <source>Fehlerkarte: %1</source>
        <translation>Error map: %1</translation>
    </message>
    <message>
        <source>Fehlerkarte (%1): höchstens %2/255 daneben, im Mittel %3/255; %4 % der Pixel liegen mehr als 2/255 daneben.</source>
        <translation>Error map (%1): at most %2/255 off, on average %3/255; %4 % of the pixels lie more than 2/255 off.</translation>
    </message>
    <message>
        <source>Das Rezept sortiert ganze Teile. Hier schneiden sich drei transparente Rechtecke: jedes liegt an einer Stelle vorn und an einer anderen hinten, also ist keine Reihenfolge der Rechtecke überall richtig. Richtig ist erst, an jedem Pixel für sich zu sortieren: die exakte Antwort ordnet die Fragmente jedes Pixels nach ihrer Tiefe und mischt sie von hinten nach vorn. Spiele kommen ohne das aus, mit Verfahren, die die [[layer|Schichten]] eines Pixels anders finden: [[depth-peeling|Tiefenschälen]] nimmt in jedem Durchgang die nächste Schicht ab, doppeltes Tiefenschälen zwei, eine von vorn und eine von hinten; [[weighted-blending|gewichtetes Mischen]] bildet in einem einzigen Durchgang einen Mittelwert; [[fragment-list|Fragmentlisten]] speichern jedes Fragment und sortieren dann jedes Pixel. Neben jedem Bild zeigt eine Fehlerkarte, wie weit es von der exakten Antwort abweicht: weiß, wo es stimmt, blassgelb, wo nur die Rundung weniger Schichten anders ist (1 oder 2/255), und je dunkler, desto weiter daneben.</source>
        <translation>The recipe sorts whole parts. Here three transparent rectangles cut through each other: each lies in front at one place and behind at another, so no order of the rectangles is right everywhere. Only sorting at each pixel on its own is right: the exact answer orders each pixel&apos;s fragments by their depth and blends them from back to front. Games do without that, with methods that find the [[layer|layers]] of a pixel in other ways: [[depth-peeling|depth peeling]] takes off the next layer in each pass, dual depth peeling two, one from the front and one from the back; [[weighted-blending|weighted blending]] forms an average in one single pass; [[fragment-list|fragment lists]] store every fragment and then sort each pixel. Beside each picture an error map shows how far it lies from the exact answer: white where it is right, pale yellow where only the rounding of a few layers differs (1 or 2/255), and the darker, the farther off.</translation>
    </message>
    <message>
        <source>Nach der Tiefe der Mitte jedes Rechtecks sortiert und mit Tiefe schreiben gezeichnet: richtig, wo die Mitten die Reihenfolge treffen; auf der anderen Seite eines Schnitts kommt das hintere Rechteck nach dem vorderen und fällt durch den Tiefentest.</source>
        <translation>Sorted by the depth of each rectangle&apos;s centre and drawn with depth writes: right where the centres get the order right; on the other side of a cut the rectangle behind comes after the one in front and fails the depth test.</translation>
    </message>
    <message>
        <source>Gewichtetes Mischen: ein einziger Durchgang und ein nach Alpha und Tiefe gewichteter Mittelwert, der keine Reihenfolge kennt. Wo sich Rechtecke überlappen, liegt er deutlich daneben.</source>
        <translation>Weighted blending: one single pass and an average weighted by alpha and depth, which knows no order. Wherever rectangles overlap, it is clearly off.</translation>
    </message>
    <message>
        <source>Fragmentlisten mit höchstens 2 Fragmenten je Pixel: wo drei ankommen, fällt das zuletzt ankommende weg, hier meist das zuletzt gezeichnete blaue.</source>
        <translation>Fragment lists with at most 2 fragments per pixel: where three arrive, the one arriving last is left out, here mostly the blue one, drawn last.</translation>
    </message>
    <message>
        <source>Die transparenten Fragmente eines Pixels, nach ihrer Tiefe gezählt: die erste Schicht ist das vorderste Fragment, die zweite das nächste dahinter. Die Tiefenkomplexität eines Bildes ist die größte Zahl von Schichten an einem seiner Pixel.</source>
        <translation>The transparent fragments of a pixel, counted by their depth: the first layer is the frontmost fragment, the second the next one behind it. The depth complexity of a picture is the largest number of layers at any of its pixels.</translation>
    </message>
    <message>
        <source>McGuire und Bavoil (2013): Ein Durchgang summiert die Farben aller Fragmente, jede mit ihrem Alpha und einem Gewicht, das mit der Entfernung fällt, und berechnet als Produkt der (1 − Alpha), wie viel Hintergrund durchscheint. Am Ende wird durch die Summe der Gewichte geteilt. Schnell, aber nur eine Näherung: die Reihenfolge geht verloren.</source>
        <translation>McGuire and Bavoil (2013): one pass adds up the colours of all fragments, each with its alpha and a weight that falls with the distance, and computes, as the product of the (1 − alpha), how much of the background shows through. At the end it divides by the sum of the weights. Fast, but only an approximation: the order is lost.</translation>
    </message>
    <message>
        <source>Gespeichert um %2 als %1 im Download-Ordner des Browsers: %3 von %4 Aufgaben gelöst, %5 beantwortet, mit jeder Antwort, den Hinweisen und den gezeigten Lösungen.</source>
        <translation>Saved at %2 as %1 in the browser's download folder: %3 of %4 exercises solved, %5 answered, with every answer, the hints and the solutions shown.</translation>
    </message>
    <message>
        <source>Wert%1</source>
        <translation>Value%1</translation>
    </message>
    <message>
        <source>Die exakte Antwort</source>
        <translation>The exact answer</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Messung %1 von %2</source>
        <translation>measuring %1 of %2</translation>
    </message>
    <message>
        <source>Bild %1 von %2</source>
        <translation>frame %1 of %2</translation>
    </message>
    <message>
        <source>Bild %1 von %2, wird geschrieben</source>
        <translation>frame %1 of %2, writing</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>pictures</translation>
    </message>
    <message>
        <source>die Geschichte jedes Pixels</source>
        <translation>every pixel&apos;s history</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>page</translation>
    </message>
    <message>
        <source>SCORM-Paket</source>
        <translation>SCORM package</translation>
    </message>
    <message>
        <source>Verfahren ohne Sortieren</source>
        <translation>methods without sorting</translation>
    </message>
</context>
<context>
    <name>Oit</name>
    <message>
        <source>%1, mit --oit %2</source>
        <translation>%1, with --oit %2</translation>
    </message>
    <message>
        <source>   kein transparentes Fragment vor den opaken</source>
        <translation>   no transparent fragment in front of the opaque ones</translation>
    </message>
    <message>
        <source>   %1: von keinem Durchgang genommen</source>
        <translation>   %1: taken by no pass</translation>
    </message>
    <message>
        <source>   %1: Durchgang %2 nimmt es von hinten</source>
        <translation>   %1: pass %2 takes it from the back</translation>
    </message>
    <message>
        <source>   %1: Durchgang %2 nimmt es von vorn</source>
        <translation>   %1: pass %2 takes it from the front</translation>
    </message>
    <message>
        <source>   %1: Gewicht w = %2 · %3 = %4 (Tiefe %5)</source>
        <translation>   %1: weight w = %2 · %3 = %4 (depth %5)</translation>
    </message>
    <message>
        <source>   Summen: Σ w · α · Farbe = %1, Σ w · α = %2; durchgelassen Π (1 − α) = %3</source>
        <translation>   sums: Σ w · α · colour = %1, Σ w · α = %2; let through Π (1 − α) = %3</translation>
    </message>
    <message>
        <source>   Ergebnis: Summe / Σ w · α · (1 − %1) + %2 · %1 = %3, gespeichert %4</source>
        <translation>   result: sum / Σ w · α · (1 − %1) + %2 · %1 = %3, stored %4</translation>
    </message>
    <message>
        <source>   Liste von hinten nach vorn: %1 (Budget je Pixel: %2)</source>
        <translation>   list from back to front: %1 (budget per pixel: %2)</translation>
    </message>
    <message>
        <source>   das Budget schneidet nichts ab</source>
        <translation>   the budget cuts nothing</translation>
    </message>
    <message>
        <source>   über das Budget hinaus angekommen und weggelassen: %1</source>
        <translation>   arrived beyond the budget and left out: %1</translation>
    </message>
    <message>
        <source>   jedes Fragment nach Tiefe von hinten nach vorn gemischt: %1</source>
        <translation>   every fragment blended back to front by depth: %1</translation>
    </message>
    <message>
        <source>   Ergebnis: vorn C = %1, durchgelassen T = %2; C + T · %3 = %4, gespeichert %5</source>
        <translation>   result: front C = %1, let through T = %2; C + T · %3 = %4, stored %5</translation>
    </message>
    <message>
        <source>   Ergebnis: vorn C = %1, durchgelassen T = %2; hinten B = %3, durchgelassen T_B = %4; C + T · (B + T_B · %5) = %6, gespeichert %7</source>
        <translation>   result: front C = %1, let through T = %2; back B = %3, let through T_B = %4; C + T · (B + T_B · %5) = %6, stored %7</translation>
    </message>
    <message>
        <source>   Ergebnis: die Liste von hinten nach vorn über %1 gemischt, mit 8 Bit wie GL: gespeichert %2</source>
        <translation>   result: the list blended from back to front over %1, at 8 bits as GL does: stored %2</translation>
    </message>
    <message>
        <source>   GL hat %1 gespeichert, nicht %2: Die Methode nimmt Alpha und Tiefe, wie GL sie über das Dreieck interpoliert, das Modell die des Schritts.</source>
        <translation>   GL stored %1, not %2: the method takes alpha and depth as GL interpolates them across the triangle, the model those of the step.</translation>
    </message>
</context>
<context>
    <name>Exercises</name>
    <message>
        <source>Welche Farbe hat dieses Pixel?</source>
        <translation>What colour is this pixel?</translation>
    </message>
    <message>
        <source>Welche Fragmente bestehen den Tiefentest?</source>
        <translation>Which fragments pass the depth test?</translation>
    </message>
    <message>
        <source>Schreiben Sie neben jedes Fragment, welche Tiefe vor ihm im Tiefenpuffer steht. Ein bestandenes Fragment schreibt seine Tiefe hinein, wenn sein Schritt Tiefe schreibt.</source>
        <translation>Write beside each fragment which depth the depth buffer holds before it. A fragment that passes writes its depth there if its step writes depth.</translation>
    </message>
    <message>
        <source>Welche Reihenfolge ergibt diese Farbe?</source>
        <translation>Which order gives this colour?</translation>
    </message>
    <message>
        <source>Rechnen Sie für eine Reihenfolge die Farbe aus und vergleichen Sie: Welcher Kanal ist zu stark, welcher zu schwach?</source>
        <translation>Work out the colour for one order and compare: which channel is too strong, which too weak?</translation>
    </message>
    <message>
        <source>Welche Farbe hat dieses Pixel, wenn die transparenten Teile keine Tiefe schreiben?</source>
        <translation>What colour is this pixel when the transparent parts write no depth?</translation>
    </message>
    <message>
        <source>In welcher Reihenfolge zeichnet man diese Szene richtig?</source>
        <translation>In which order is this scene drawn correctly?</translation>
    </message>
    <message>
        <source>Eine Summe über 255 bleibt bei 255 stehen: Mehr fasst ein Byte nicht.</source>
        <translation>A sum above 255 stops at 255: a byte holds no more.</translation>
    </message>
    <message>
        <source>So wäre es mit Tiefe schreiben an. Hier schreiben die transparenten Teile keine Tiefe: Ein späteres Fragment dahinter wird nicht verworfen.</source>
        <translation>That is how it would be with depth writes on. Here the transparent parts write no depth: a later fragment behind them is not discarded.</translation>
    </message>
    <message>
        <source>Nicht nur das nächste Fragment besteht: Es zählt, was beim Zeichnen schon im Tiefenpuffer steht, nicht, was später kommt. %1</source>
        <translation>Not only the nearest fragment passes: what counts is what the depth buffer holds when it is drawn, not what comes later. %1</translation>
    </message>
    <message>
        <source>Tiefentest an (%1)</source>
        <translation>depth test on (%1)</translation>
    </message>
    <message>
        <source>Tiefentest aus</source>
        <translation>depth test off</translation>
    </message>
    <message>
        <source>Mischen an</source>
        <translation>blending on</translation>
    </message>
    <message>
        <source>Mischen aus</source>
        <translation>blending off</translation>
    </message>
    <message>
        <source>Tiefe schreiben an</source>
        <translation>depth writes on</translation>
    </message>
    <message>
        <source>Tiefe schreiben aus</source>
        <translation>depth writes off</translation>
    </message>
    <message>
        <source>%1: Farbe %2, Alpha %3</source>
        <translation>%1: colour %2, alpha %3</translation>
    </message>
    <message>
        <source>%1: Farbe %2, Alpha %3, Tiefe %4</source>
        <translation>%1: colour %2, alpha %3, depth %4</translation>
    </message>
    <message>
        <source>Hintergrund %1</source>
        <translation>background %1</translation>
    </message>
    <message>
        <source>danach %1</source>
        <translation>then %1</translation>
    </message>
    <message>
        <source>Das Pixel hat die Farbe %1.</source>
        <translation>The pixel has the colour %1.</translation>
    </message>
    <message>
        <source>Der Tiefenpuffer beginnt bei %1.</source>
        <translation>The depth buffer starts at %1.</translation>
    </message>
    <message>
        <source>Tiefentest aus: wird gezeichnet</source>
        <translation>depth test off: drawn</translation>
    </message>
    <message>
        <source>Tiefe %1 ist nicht näher als %2: verworfen</source>
        <translation>depth %1 is not nearer than %2: discarded</translation>
    </message>
    <message>
        <source>Tiefe %1 ist näher als %2: besteht</source>
        <translation>depth %1 is nearer than %2: passes</translation>
    </message>
    <message>
        <source>, schreibt %1 in den Tiefenpuffer</source>
        <translation>, writes %1 into the depth buffer</translation>
    </message>
    <message>
        <source>, schreibt keine Tiefe</source>
        <translation>, writes no depth</translation>
    </message>
    <message>
        <source>Mischen an mit %1</source>
        <translation>blending on with %1</translation>
    </message>
    <message>
        <source>nach ganzen Teilen sortiert</source>
        <translation>sorted by whole parts</translation>
    </message>
    <message>
        <source>Tiefenschälen mit einem Durchgang</source>
        <translation>depth peeling with one pass</translation>
    </message>
    <message>
        <source>Tiefenschälen mit %1 Durchgängen</source>
        <translation>depth peeling with %1 passes</translation>
    </message>
    <message>
        <source>doppeltes Tiefenschälen mit einem Durchgang</source>
        <translation>dual depth peeling with one pass</translation>
    </message>
    <message>
        <source>doppeltes Tiefenschälen mit %1 Durchgängen</source>
        <translation>dual depth peeling with %1 passes</translation>
    </message>
    <message>
        <source>gewichtetes Mischen</source>
        <translation>weighted blending</translation>
    </message>
    <message>
        <source>Fragmentlisten mit höchstens %1 Fragmenten je Pixel</source>
        <translation>fragment lists of at most %1 fragments a pixel</translation>
    </message>
    <message>
        <source>exakt, jedes Pixel nach Tiefe sortiert</source>
        <translation>exact, each pixel sorted by depth</translation>
    </message>
    <message>
        <source>wie gezeichnet</source>
        <translation>as drawn</translation>
    </message>
    <message>
        <source>%1, Wert1 bis Wert3 = %2, %3, %4</source>
        <translation>%1, Value1 to Value3 = %2, %3, %4</translation>
    </message>
    <message>
        <source>um %1 Grad um alle drei Achsen gedreht</source>
        <translation>turned %1 degrees about all three axes</translation>
    </message>
    <message>
        <source>um %1 Grad um die %2-Achse gedreht</source>
        <translation>turned %1 degrees about the %2 axis</translation>
    </message>
    <message>
        <source>gemischt mit %1</source>
        <translation>blended with %1</translation>
    </message>
    <message>
        <source>die transparenten Teile schreiben keine Tiefe</source>
        <translation>the transparent parts write no depth</translation>
    </message>
    <message>
        <source>gezeichnet: %1</source>
        <translation>drawn: %1</translation>
    </message>
    <message>
        <source>in linearem Licht gemischt</source>
        <translation>blended in linear light</translation>
    </message>
    <message>
        <source>Für Lehrkräfte</source>
        <translation>For teachers</translation>
    </message>
    <message>
        <source>So zeichnet das Programm dieses Bild:</source>
        <translation>The program draws this picture with:</translation>
    </message>
    <message>
        <source>Die Szene:</source>
        <translation>The scene:</translation>
    </message>
    <message>
        <source>Pixel (%1, %2), Hintergrund %3. Diese Fragmente erreichen es, in dieser Reihenfolge:</source>
        <translation>Pixel (%1, %2), background %3. These fragments reach it, in this order:</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>%1 ergibt %2</source>
        <translation>%1 gives %2</translation>
    </message>
    <message>
        <source>%1 mit Farbe %2 und Alpha %3</source>
        <translation>%1 with colour %2 and alpha %3</translation>
    </message>
    <message>
        <source>Pixel (%1, %2), Hintergrund %3. Diese Fragmente erreichen es, und keines wird verworfen, in einer Reihenfolge, die Sie finden sollen: %4. Am Ende hat das Pixel die Farbe %5.</source>
        <translation>Pixel (%1, %2), background %3. These fragments reach it, and none is discarded, in an order you are to find: %4. In the end the pixel has the colour %5.</translation>
    </message>
    <message>
        <source>%1 zeichnen (transparent, Alpha %2, Tiefe %3)</source>
        <translation>draw %1 (transparent, alpha %2, depth %3)</translation>
    </message>
    <message>
        <source>%1 zeichnen (opak)</source>
        <translation>draw %1 (opaque)</translation>
    </message>
    <message>
        <source>Farbe und Tiefe löschen: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)</source>
        <translation>clear colour and depth: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)</translation>
    </message>
    <message>
        <source>Tiefe schreiben aus: glDepthMask(GL_FALSE)</source>
        <translation>depth writes off: glDepthMask(GL_FALSE)</translation>
    </message>
    <message>
        <source>Tiefe schreiben wieder an: glDepthMask(GL_TRUE)</source>
        <translation>depth writes on again: glDepthMask(GL_TRUE)</translation>
    </message>
    <message>
        <source>Das ergibt am Pixel die Farbe %1.</source>
        <translation>At the pixel this gives the colour %1.</translation>
    </message>
    <message>
        <source>Das ergibt am Pixel die Farbe %1; wie das Programm zeichnet, ergibt sich %2.</source>
        <translation>At the pixel this gives the colour %1; as the program draws, it gives %2.</translation>
    </message>
    <message>
        <source>nach oben: %1</source>
        <translation>move up: %1</translation>
    </message>
    <message>
        <source>nach unten: %1</source>
        <translation>move down: %1</translation>
    </message>
    <message>
        <source>Diese Schritte zeichnen die Szene am Pixel (%1, %2). Bringen Sie sie mit den Pfeilknöpfen in die richtige Reihenfolge.</source>
        <translation>These steps draw the scene at the pixel (%1, %2). Put them into the right order with the arrow buttons.</translation>
    </message>
    <message>
        <source>Aufgabe %1: %2</source>
        <translation>Exercise %1: %2</translation>
    </message>
    <message>
        <source>Prüfen</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Lösung zeigen</source>
        <translation>Show solution</translation>
    </message>
    <message>
        <source>Richtig.</source>
        <translation>Right.</translation>
    </message>
    <message>
        <source>Noch nicht richtig.</source>
        <translation>Not right yet.</translation>
    </message>
    <message>
        <source>Bitte drei ganze Zahlen ab 0 eingeben.</source>
        <translation>Please enter three whole numbers from 0.</translation>
    </message>
    <message>
        <source>Bitte eine Antwort wählen.</source>
        <translation>Please choose an answer.</translation>
    </message>
    <message>
        <source>Die Lösung ist gezeigt; diese Aufgabe zählt nicht als gelöst.</source>
        <translation>The solution is shown; this exercise does not count as solved.</translation>
    </message>
    <message>
        <source>Lösung:</source>
        <translation>Solution:</translation>
    </message>
    <message>
        <source>%1 ist jetzt an Stelle %2.</source>
        <translation>%1 is now in place %2.</translation>
    </message>
    <message>
        <source>An welcher Marke weicht die Methode am meisten von der exakten Antwort ab?</source>
        <translation>At which mark does the method lie farthest from the exact answer?</translation>
    </message>
    <message>
        <source>Schauen Sie an jeder Marke, welche Rechtecke dort von vorn nach hinten liegen, und fragen Sie, was die Methode mit ihnen macht.</source>
        <translation>Look at each mark: which rectangles lie there from front to back, and what does the method do with them?</translation>
    </message>
    <message>
        <source>Tiefenschälen nimmt in jedem Durchgang an jedem Pixel die nächste Schicht hinter der des Durchgangs davor; die Zahl der Durchgänge ist hier %1. Liegen an einem Pixel mehr Schichten, fehlen die hintersten. Wo ist das so, und wie kräftig ist, was fehlt?</source>
        <translation>Depth peeling takes in each pass, at each pixel, the nearest layer behind that of the pass before; the number of passes here is %1. Where more layers lie at a pixel, the farthest are missing. Where is that so, and how strong is what is missing?</translation>
    </message>
    <message>
        <source>Doppeltes Tiefenschälen nimmt in jedem Durchgang an jedem Pixel eine Schicht von vorn und eine von hinten; die Zahl der Durchgänge ist hier %1. Fehlen kann nur, was dazwischen liegt: Wo liegt eine Schicht in der Mitte?</source>
        <translation>Dual depth peeling takes in each pass, at each pixel, one layer from the front and one from the back; the number of passes here is %1. Only what lies between can be missing: where is there a layer in the middle?</translation>
    </message>
    <message>
        <source>Die Liste jedes Pixels hält die Fragmente in der Reihenfolge, in der sie ankommen; ihr Budget ist hier %1, und jedes weitere Fragment fällt weg. Wo kommen mehr an, und welches Rechteck wird zuletzt gezeichnet?</source>
        <translation>Each pixel&apos;s list holds the fragments in the order they arrive; its budget here is %1, and every further fragment is left out. Where do more arrive, and which rectangle is drawn last?</translation>
    </message>
    <message>
        <source>Dort liegen die meisten Rechtecke übereinander, aber die Zahl der Schichten allein entscheidet nicht: Vergleichen Sie, was die Methode mit ihnen macht.</source>
        <translation>The most rectangles lie over each other there, but the number of layers alone does not decide: compare what the method does with them.</translation>
    </message>
    <message>
        <source>%1 (Alpha %2)</source>
        <translation>%1 (alpha %2)</translation>
    </message>
    <message>
        <source>%1 (%2, %3): %4 gibt %5, exakt ist %6: %7/255 daneben</source>
        <translation>%1 (%2, %3): %4 gives %5, exact is %6: %7/255 off</translation>
    </message>
    <message>
        <source>Am weitesten daneben liegt die Methode bei %1.</source>
        <translation>The method lies farthest off at %1.</translation>
    </message>
    <message>
        <source>Gezeichnet: %1, die Marken A bis %2</source>
        <translation>Drawn: %1, the marks A to %2</translation>
    </message>
    <message>
        <source>Die exakte Antwort, jedes Pixel nach Tiefe sortiert, mit denselben Marken</source>
        <translation>The exact answer, each pixel sorted by depth, with the same marks</translation>
    </message>
    <message>
        <source>Überlegen Sie an jeder Marke, welche Schicht die Methode falsch nimmt (sie fehlt, kommt zu spät oder zählt zu viel) und wie viel davon durch die Schichten davor zu sehen wäre: das Produkt der (1 − Alpha) davor. Je mehr man davon sähe, desto weiter liegt die Methode daneben.</source>
        <translation>At each mark, think which layer the method takes wrongly (it is missing, comes too late or counts too much) and how much of it would show through the layers in front: the product of the (1 − alpha) in front. The more of it one would see, the farther off the method lies.</translation>
    </message>
    <message>
        <source>Sortiert wird nach ganzen Rechtecken, nach der Tiefe ihrer Mitte. Wo sich zwei Rechtecke schneiden, liegt auf der einen Seite des Schnitts das eine vorn, auf der anderen das andere: Auf einer Seite kommt das hintere Rechteck nach dem vorderen und fällt durch den Tiefentest.</source>
        <translation>Whole rectangles are sorted, by the depth of their centre. Where two rectangles cut through each other, one lies in front on one side of the cut and the other on the other side: on one side the rectangle behind comes after the one in front and fails the depth test.</translation>
    </message>
    <message>
        <source>Gewichtetes Mischen gibt jedem Fragment ungefähr sein Alpha als Anteil, ob es vorn liegt oder hinten. In der exakten Antwort zählt das vordere am meisten und jedes dahinter nur mit dem, was die davor durchlassen. Wo liegt ein kräftiges Rechteck weit hinten?</source>
        <translation>Weighted blending gives each fragment about its alpha as its share, whether it lies in front or behind. In the exact answer the front one counts most and each behind it only with what those in front let through. Where does a strong rectangle lie far behind?</translation>
    </message>
    <message>
        <source>Dort kommt die Methode der exakten Antwort am nächsten. Gesucht ist die Marke, an der das Bild der Methode am stärksten von der exakten Antwort abweicht.</source>
        <translation>There the method comes nearest to the exact answer. The question is the mark where the method&apos;s picture differs most from the exact answer.</translation>
    </message>
    <message>
        <source>%1: von vorn nach hinten %2</source>
        <translation>%1: from front to back %2</translation>
    </message>
    <message>
        <source>So nimmt die Methode bei %1, Pixel (%2, %3), die Fragmente:</source>
        <translation>This is how the method takes the fragments at %1, pixel (%2, %3):</translation>
    </message>
    <message>
        <source>Sie haben mitgerechnet, was den Tiefentest nicht besteht: %1. Ein verworfenes Fragment ändert die Farbe nicht.</source>
        <translation>You counted what fails the depth test: %1. A discarded fragment does not change the colour.</translation>
    </message>
    <message>
        <source>Das ergibt sich, wenn man von hinten nach vorn mischt: %1. Gemischt wird aber in der Reihenfolge, in der gezeichnet wird: %2.</source>
        <translation>That is what blending from back to front gives: %1. But fragments blend in the order they are drawn: %2.</translation>
    </message>
    <message>
        <source>Das ist die Farbe des letzten Fragments allein (%1). Es ersetzt die Farbe davor nicht, es mischt sich mit ihr: %2.</source>
        <translation>That is the colour of the last fragment alone (%1). It does not replace the colour before it, it blends with it: %2.</translation>
    </message>
    <message>
        <source>Alpha gehört zum Fragment: %1, nicht umgekehrt.</source>
        <translation>Alpha belongs to the fragment: %1, not the other way round.</translation>
    </message>
    <message>
        <source>Umgekehrt: Tiefe 0 ist nah, 1 ist fern. %1</source>
        <translation>The other way round: depth 0 is near, 1 is far. %1</translation>
    </message>
    <message>
        <source>Nicht jedes besteht den Tiefentest. %1</source>
        <translation>Not every fragment passes the depth test. %1</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>fragment</translation>
    </message>
    <message>
        <source>(1 − Fragment)</source>
        <translation>(1 − fragment)</translation>
    </message>
    <message>
        <source>vorher</source>
        <translation>before</translation>
    </message>
    <message>
        <source>(1 − vorher)</source>
        <translation>(1 − before)</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>alpha</translation>
    </message>
    <message>
        <source>(1 − Alpha)</source>
        <translation>(1 − alpha)</translation>
    </message>
    <message>
        <source>Ziel-Alpha</source>
        <translation>destination alpha</translation>
    </message>
    <message>
        <source>(1 − Ziel-Alpha)</source>
        <translation>(1 − destination alpha)</translation>
    </message>
    <message>
        <source>Konstante</source>
        <translation>constant</translation>
    </message>
    <message>
        <source>(1 − Konstante)</source>
        <translation>(1 − constant)</translation>
    </message>
    <message>
        <source>konstantes Alpha</source>
        <translation>constant alpha</translation>
    </message>
    <message>
        <source>(1 − konstantes Alpha)</source>
        <translation>(1 − constant alpha)</translation>
    </message>
    <message>
        <source>min(Alpha, 1 − Ziel-Alpha)</source>
        <translation>min(alpha, 1 − destination alpha)</translation>
    </message>
    <message>
        <source>neu</source>
        <translation>new</translation>
    </message>
    <message>
        <source> (die Farbe des Fragments schon mit seinem Alpha malgenommen)</source>
        <translation> (the fragment's colour already multiplied by its alpha)</translation>
    </message>
    <message>
        <source>, in linearem Licht gerechnet</source>
        <translation>, computed in linear light</translation>
    </message>
    <message>
        <source>Ein Ergebnis unter 0 bleibt bei 0 stehen: Weniger fasst ein Byte nicht.</source>
        <translation>A result below 0 stays at 0: a byte holds no less.</translation>
    </message>
    <message>
        <source>Ein Fragment besteht, wenn es näher ist als das, was dort schon steht.</source>
        <translation>A fragment passes when it is nearer than what is already there.</translation>
    </message>
    <message>
        <source>Ein Fragment besteht, wenn es näher ist als das, was dort schon steht, oder gleich nah.</source>
        <translation>A fragment passes when it is nearer than what is already there, or as near.</translation>
    </message>
    <message>
        <source>Ein Fragment besteht, wenn seine Tiefe den Vergleich %1 mit der im Tiefenpuffer besteht.</source>
        <translation>A fragment passes when its depth passes the comparison %1 with the one in the depth buffer.</translation>
    </message>
    <message>
        <source>Ohne Tiefentest wird gezeichnet: %1.</source>
        <translation>Drawn without a depth test: %1.</translation>
    </message>
    <message>
        <source>Gehen Sie die Fragmente in ihrer Reihenfolge durch.</source>
        <translation>Go through the fragments in their order.</translation>
    </message>
    <message>
        <source>Besteht jedes den Tiefentest?</source>
        <translation>Does each one pass the depth test?</translation>
    </message>
    <message>
        <source>Wird es gemischt, oder ersetzt es die Farbe?</source>
        <translation>Is it blended, or does it replace the colour?</translation>
    </message>
    <message>
        <source>Dann rechnen Sie jeden Kanal einzeln.</source>
        <translation>Then work out each channel on its own.</translation>
    </message>
    <message>
        <source>Gemischt wird %1, für Rot, Grün und Blau; vorher ist die Farbe nach dem Fragment davor, am Anfang der Hintergrund.</source>
        <translation>Blending makes %1, for red, green and blue; before is the colour after the fragment before it, at first the background.</translation>
    </message>
    <message>
        <source>Ohne Tiefe schreiben bleibt im Tiefenpuffer die Tiefe des letzten opaken Fragments stehen, hier %1: Jedes transparente Fragment davor besteht, auch wenn es hinter einem anderen transparenten liegt.</source>
        <translation>Without depth writes the depth buffer keeps the depth of the last opaque fragment, here %1: every transparent fragment in front of it passes, even behind another transparent one.</translation>
    </message>
    <message>
        <source>Hier erreicht kein opakes Fragment das Pixel: Ohne Tiefe schreiben bleibt im Tiefenpuffer die 1 vom Löschen stehen, und jedes transparente Fragment besteht, auch wenn es hinter einem anderen transparenten liegt.</source>
        <translation>No opaque fragment reaches this pixel: without depth writes the depth buffer keeps the 1 of the clear, and every transparent fragment passes, even behind another transparent one.</translation>
    </message>
    <message>
        <source>Bestimmen Sie zuerst, welche Fragmente den Tiefentest bestehen, und mischen Sie dann nur diese, in ihrer Reihenfolge: %1.</source>
        <translation>First find which fragments pass the depth test, then blend only those, in their order: %1.</translation>
    </message>
    <message>
        <source>Tiefe 0 ist ganz nah, 1 ganz fern, und der Tiefenpuffer beginnt bei 1. %1</source>
        <translation>Depth 0 is nearest, 1 farthest, and the depth buffer starts at 1. %1</translation>
    </message>
    <message>
        <source>Gemischt wird %1.</source>
        <translation>Blending makes %1.</translation>
    </message>
    <message>
        <source>Zuerst wird gelöscht, mit Tiefe schreiben an: glClear beachtet die Tiefenmaske.</source>
        <translation>First the clear, with depth writes on: glClear obeys the depth mask.</translation>
    </message>
    <message>
        <source>Dann die opaken Teile, in beliebiger Reihenfolge, mit Tiefentest und Tiefe schreiben.</source>
        <translation>Then the opaque parts, in any order, with depth test and depth writes.</translation>
    </message>
    <message>
        <source>Dann Tiefe schreiben aus und die transparenten Teile von hinten nach vorn; gleich tiefe in beliebiger Reihenfolge.</source>
        <translation>Then depth writes off and the transparent parts from back to front; parts equally deep in either order.</translation>
    </message>
    <message>
        <source>Dann Tiefe schreiben aus und die transparenten Teile von hinten nach vorn.</source>
        <translation>Then depth writes off and the transparent parts from back to front.</translation>
    </message>
    <message>
        <source>Richtig ist jede Reihenfolge, die diese Regeln einhält:</source>
        <translation>Every order that keeps these rules is right:</translation>
    </message>
    <message>
        <source>Das Programm zeichnet jedes Bild mit diesen Schritten, eins nach dem anderen: Was am Ende eines Bildes gilt, gilt am Anfang des nächsten.</source>
        <translation>The program draws every frame with these steps, one frame after the other: what holds at the end of a frame holds at the start of the next.</translation>
    </message>
    <message>
        <source>An jeder Marke liegen die Rechtecke anders übereinander. Hintergrund %1. Sagen Sie aus der Regel der Methode voraus, wo sie am meisten danebenliegt: Die Bilder kommen, sobald Sie geprüft haben.</source>
        <translation>At each mark the rectangles lie over each other differently. Background %1. Predict from the method's rule where it is farthest off: the pictures come once you have checked.</translation>
    </message>
    <message>
        <source>Die Lösung ist gezeigt; gelöst hatten Sie die Aufgabe schon vorher, sie zählt.</source>
        <translation>The solution is shown; you had solved this exercise before, so it counts.</translation>
    </message>
    <message>
        <source>%1 ergibt %2, nicht %3.</source>
        <translation>%1 gives %2, not %3.</translation>
    </message>
    <message>
        <source>Das ist die umgekehrte Reihenfolge. Gemischt wird in der Reihenfolge des Zeichnens: Jedes Fragment mischt sich über das, was vor ihm gezeichnet wurde.</source>
        <translation>That is the reverse order. Fragments blend in the order they are drawn: each one blends over what was drawn before it.</translation>
    </message>
    <message>
        <source>Zuletzt kommt bei Ihnen %1. Das zuletzt gezeichnete Fragment zählt am meisten: Seine Farbe geht mit seinem Alpha ganz ein, die früheren nur mit dem, was es übrig lässt. Welches Fragment prägt %2 am stärksten?</source>
        <translation>Your order ends with %1. The fragment drawn last counts most: its colour goes in with its full alpha, the earlier ones only with what it leaves over. Which fragment shapes %2 most?</translation>
    </message>
    <message>
        <source>Das Ende, %1, stimmt; anders stehen die Fragmente davor. Von ihnen zählt das spätere mehr, das frühere nur mit dem, was die späteren übrig lassen.</source>
        <translation>The end, %1, is right; the fragments before it stand differently. Of them the later counts more, the earlier only with what the later ones leave over.</translation>
    </message>
    <message>
        <source>Gemischt wird %1: Rechnen Sie Ihre Reihenfolge Fragment für Fragment nach.</source>
        <translation>Blending makes %1: work your order through fragment by fragment.</translation>
    </message>
    <message>
        <source>Zu stark ist %1.</source>
        <translation>Too strong: %1.</translation>
    </message>
    <message>
        <source>Zu schwach ist %1.</source>
        <translation>Too weak: %1.</translation>
    </message>
    <message>
        <source>„%1“ steht vor „%2“: glClear löscht wieder, was davor gezeichnet wurde. Zuerst wird gelöscht.</source>
        <translation>“%1” comes before “%2”: glClear wipes out what was drawn before it. The clear comes first.</translation>
    </message>
    <message>
        <source>„%1“ kommt, während Tiefe schreiben aus ist: Zuletzt galt „%2“%3. glClear beachtet die Tiefenmaske und ließe den Tiefenpuffer ungelöscht; beim Löschen muss glDepthMask(GL_TRUE) gelten.</source>
        <translation>“%1” comes while depth writes are off: the last one was “%2”%3. glClear obeys the depth mask and would leave the depth buffer uncleared; glDepthMask(GL_TRUE) must hold when clearing.</translation>
    </message>
    <message>
        <source>, am Ende des Bildes davor</source>
        <translation>, at the end of the frame before</translation>
    </message>
    <message>
        <source>„%1“ kommt, während Tiefe schreiben aus ist („%2“%3): Opake Teile zeichnet man mit Tiefentest und Tiefe schreiben, damit verworfen wird, was dahinter liegt.</source>
        <translation>“%1” comes while depth writes are off (“%2”%3): opaque parts are drawn with depth test and depth writes, so that what lies behind them is discarded.</translation>
    </message>
    <message>
        <source>„%1“ kommt nach „%2“: Erst alles Opake, dann die transparenten Teile, denn ein transparenter Teil mischt sich mit dem, was schon da ist.</source>
        <translation>“%1” comes after “%2”: everything opaque first, then the transparent parts, since a transparent part blends with what is already there.</translation>
    </message>
    <message>
        <source>„%1“ kommt, während Tiefe schreiben an ist („%2“%3): Vor den transparenten Teilen kommt glDepthMask(GL_FALSE), sonst verdeckt ein transparenter Teil, was später dahinter gezeichnet wird.</source>
        <translation>“%1” comes while depth writes are on (“%2”%3): glDepthMask(GL_FALSE) comes before the transparent parts, or a transparent part hides what is drawn behind it later.</translation>
    </message>
    <message>
        <source>„%1“ kommt vor „%2“, liegt aber näher (Tiefe %3 gegen %4): Die transparenten Teile kommen von hinten nach vorn, das fernste zuerst.</source>
        <translation>“%1” comes before “%2” but lies nearer (depth %3 against %4): the transparent parts come from back to front, the farthest first.</translation>
    </message>
</context>
</TS>
