<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en" sourcelanguage="de">
<context><name>History</name>
    <message><source>Pixel (%1, %2), Hintergrund %3</source>
        <translation>Pixel (%1, %2), background %4</translation>
    </message>
</context>
</TS>
