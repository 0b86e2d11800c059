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
</context>
<context>
    <name>Choices</name>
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
</context>
<context>
    <name>History</name>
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
        <source>%1, Fläche %2</source>
        <translation>%1, face %2</translation>
    </message>
    <message>
        <source>Pixel (%1, %2), Hintergrund %3</source>
        <translation>Pixel (%1, %2), background %3</translation>
    </message>
    <message>
        <source>vorher %1, Fragment %2, Alpha %3</source>
        <translation>before %1, fragment %2, alpha %3</translation>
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
</context>
</TS>
