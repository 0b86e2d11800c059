// The passes of the order-independent methods over the transparent steps, one program per mode.
// A fragment's key orders it: its 24-bit window depth (0 for steps in the scene's plane, which
// count as equally deep), then 255 minus its drawing order, so that at equal depth the earlier drawn
// counts as farther, as back to front keeps drawing order. Its colour and alpha are the bytes that
// GL's 8-bit blending would take.
uniform uint order;
uniform bool inPlane;
uniform int depthFunc;
uniform int weightEquation;
uniform uint budget;
uniform uint capacity;
uniform bool findNext;
uniform sampler2D opaqueDepth;
layout(r32ui, binding = OIT_NEAR_KEYS_IMAGE) uniform coherent uimage2D nearKeys;
layout(r32ui, binding = OIT_FAR_KEYS_IMAGE) uniform coherent uimage2D farKeys;
layout(r32ui, binding = OIT_PREVIOUS_NEAR_IMAGE) uniform coherent uimage2D previousNear;
layout(r32ui, binding = OIT_PREVIOUS_FAR_IMAGE) uniform coherent uimage2D previousFar;
layout(r32ui, binding = OIT_HEADS_IMAGE) uniform coherent uimage2D heads;
layout(r32ui, binding = OIT_COUNTS_IMAGE) uniform coherent uimage2D counts;
layout(std430, binding = OIT_NODES_BUFFER) buffer Nodes { uvec4 nodes[]; };
layout(binding = OIT_COUNTER_BUFFER, offset = 0) uniform atomic_uint allocated;
layout(location = 0) out vec4 front;
layout(location = 1) out vec4 back;

uint Depth24(float z) { return uint(round(clamp(z, 0.0, 1.0) * 16777215.0)); }

bool PassesOpaqueDepth(ivec2 p, uint z)
{
    if (depthFunc == OIT_DEPTH_NONE)
        return true;
    uint stored = Depth24(texelFetch(opaqueDepth, p, 0).r);
    switch (depthFunc) {
    case OIT_DEPTH_NEVER: return false;
    case OIT_DEPTH_LESS: return z < stored;
    case OIT_DEPTH_EQUAL: return z == stored;
    case OIT_DEPTH_LEQUAL: return z <= stored;
    case OIT_DEPTH_GREATER: return z > stored;
    case OIT_DEPTH_NOTEQUAL: return z != stored;
    case OIT_DEPTH_GEQUAL: return z >= stored;
    }
    return true;
}

// McGuire and Bavoil (2013): equation (7) by the distance from the eye, (10) by the window depth.
float Weight(float alpha)
{
    if (weightEquation == OIT_WEIGHT_BY_DEPTH)
        return alpha * max(1e-2, 3e3 * pow(1.0 - gl_FragCoord.z, 3.0));
    vec4 eye = gl_ProjectionMatrixInverse * vec4(0.0, 0.0, gl_FragCoord.z * 2.0 - 1.0, 1.0);
    float z = abs(eye.z / eye.w);
    return alpha * clamp(10.0 / (1e-5 + pow(z / 5.0, 2.0) + pow(z / 200.0, 6.0)), 1e-2, 3e3);
}

void main()
{
    ivec2 p = ivec2(gl_FragCoord.xy);
    uint z = Depth24(gl_FragCoord.z);
    if (!PassesOpaqueDepth(p, z))
        discard;
    uint key = ((inPlane ? 0u : z) << 8) | order;
    vec4 bytes = roundEven(clamp(gl_Color, 0.0, 1.0) * 255.0);
    vec3 colour = bytes.rgb / 255.0;
    float alpha = bytes.a / 255.0;
    front = vec4(0.0);
    back = vec4(0.0);
    if (mode == OIT_PASS_PEEL_FIND) {
        if (key <= imageLoad(previousNear, p).x)
            discard;
        imageAtomicMin(nearKeys, p, key);
        discard;
    } else if (mode == OIT_PASS_PEEL_TAKE) {
        // The layer found last pass is taken; what lies behind it bounds the next.
        uint near = imageLoad(previousNear, p).x;
        if (key == near) {
            front = vec4(colour * alpha, alpha);
        } else {
            if (findNext && key > near)
                imageAtomicMin(nearKeys, p, key);
            discard;
        }
    } else if (mode == OIT_PASS_DUAL_FIND) {
        if (key <= imageLoad(previousNear, p).x || key >= imageLoad(previousFar, p).x)
            discard;
        imageAtomicMin(nearKeys, p, key);
        imageAtomicMax(farKeys, p, key);
        discard;
    } else if (mode == OIT_PASS_DUAL_TAKE) {
        uint near = imageLoad(previousNear, p).x;
        uint far = imageLoad(previousFar, p).x;
        if (key == near) {
            front = vec4(colour * alpha, alpha);
        } else if (key == far) {
            back = vec4(colour, alpha);
        } else {
            if (findNext && key > near && key < far) {
                imageAtomicMin(nearKeys, p, key);
                imageAtomicMax(farKeys, p, key);
            }
            discard;
        }
    } else if (mode == OIT_PASS_WEIGH) {
        float w = Weight(alpha);
        front = vec4(colour * alpha, alpha) * w;
        back = vec4(alpha);
    } else {
        // OIT_PASS_STORE_FRAGMENTS: at most the budget a pixel, while the pool has room.
        uint kept = imageAtomicAdd(counts, p, 1u);
        if (kept >= budget)
            discard;
        uint at = atomicCounterIncrement(allocated);
        if (at >= capacity)
            discard;
        uvec4 b = uvec4(bytes);
        uint word = b.r | (b.g << 8) | (b.b << 16) | (b.a << 24);
        nodes[at] = uvec4(word, key, imageAtomicExchange(heads, p, at), 0u);
        discard;
    }
}
