// The composite of the order-independent methods over the opaque picture, one program per mode:
// the layers (C + T (B + T_B background)), the front layers alone (C + T background, where no
// back layers are taken: B = 0 and T_B = 1 give the same bytes), the weighted average ((sum of w a c / sum of w a) (1 - r)
// + r background), or each list sorted and blended back to front at 8 bits as GL's blending rounds,
// (t + (t >> 8) + 128) >> 8 a product.
// Where GL has framebuffer fetch, the opaque picture is read from the framebuffer being written,
// each pixel once; elsewhere from a copy of it.
uniform int keepNearest;
uniform sampler2D front;
uniform sampler2D back;
layout(r32ui, binding = OIT_HEADS_IMAGE) uniform coherent uimage2D heads;
layout(r32ui, binding = OIT_COUNTS_IMAGE) uniform coherent uimage2D counts;
layout(std430, binding = OIT_NODES_BUFFER) buffer Nodes { uvec4 nodes[]; };
#ifdef GL_EXT_shader_framebuffer_fetch
layout(location = 0) inout vec4 colourOut;
vec3 Background(ivec2 p) { return colourOut.rgb; }
#else
uniform sampler2D opaqueColour;
layout(location = 0) out vec4 colourOut;
vec3 Background(ivec2 p) { return texelFetch(opaqueColour, p, 0).rgb; }
#endif

int Product(int a, int b)
{
    int t = a * b;
    return (t + (t >> 8) + 128) >> 8;
}

void main()
{
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 background = Background(p);
    if (mode == OIT_COMPOSITE_LAYERS) {
        vec4 f = texelFetch(front, p, 0);
        vec4 b = texelFetch(back, p, 0);
        colourOut = vec4(f.rgb + f.a * (b.rgb + b.a * background), 1.0);
    } else if (mode == OIT_COMPOSITE_FRONT) {
        vec4 f = texelFetch(front, p, 0);
        colourOut = vec4(f.rgb + f.a * background, 1.0);
    } else if (mode == OIT_COMPOSITE_WEIGHTED) {
        vec4 sums = texelFetch(front, p, 0);
        float revealage = texelFetch(back, p, 0).r;
        vec3 average = sums.rgb / clamp(sums.a, 1e-4, 5e4);
        colourOut = vec4(average * (1.0 - revealage) + background * revealage, 1.0);
    } else {
        uint keys[OIT_MAX_LIST];
        uint colours[OIT_MAX_LIST];
        int n = 0;
        for (uint at = imageLoad(heads, p).x; at != OIT_NO_NODE && n < OIT_MAX_LIST; at = nodes[at].z) {
            keys[n] = nodes[at].y;
            colours[n] = nodes[at].x;
            ++n;
        }
        for (int i = 1; i < n; ++i) {
            uint k = keys[i];
            uint c = colours[i];
            int j = i - 1;
            while (j >= 0 && keys[j] > k) {
                keys[j + 1] = keys[j];
                colours[j + 1] = colours[j];
                --j;
            }
            keys[j + 1] = k;
            colours[j + 1] = c;
        }
        if (keepNearest > 0)
            n = min(n, keepNearest);
        ivec3 stored = ivec3(roundEven(background * 255.0));
        for (int i = n - 1; i >= 0; --i) {
            uint c = colours[i];
            int a = int(c >> 24);
            ivec3 source = ivec3(int(c & 255u), int((c >> 8) & 255u), int((c >> 16) & 255u));
            for (int ch = 0; ch < 3; ++ch)
                stored[ch] = min(255, Product(a, source[ch]) + Product(255 - a, stored[ch]));
        }
        colourOut = vec4(vec3(stored) / 255.0, 1.0);
    }
}
