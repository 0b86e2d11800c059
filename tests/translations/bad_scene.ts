<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="el" sourcelanguage="de">
<context><name>Scene</name>
    <message><source>in Schritten von 0.05 gesteuert werden</source>
        <translation>in steps of α = 0.05</translation>
    </message>
</context>
</TS>
