<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en" sourcelanguage="de">
<context><name>History</name>
    <message><source>nachher %1</source>
        <translation type="unfinished">after %1</translation>
    </message>
    <message><source>Endfarbe %1</source>
        <translation></translation>
    </message>
</context>
</TS>
