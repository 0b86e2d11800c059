// The numbers that the fragment programs and the C++ beside them must agree on: image and buffer
// bindings, texture units, limits, pass modes and depth functions. C++ includes this header; each
// program's source gets it prepended when it is compiled, so it holds only #defines and comments.
#ifndef MORVENTA_SHADERS_SHARED_H
#define MORVENTA_SHADERS_SHARED_H

// Image units of the passes' 32-bit keys and the lists' heads and counts.
#define OIT_NEAR_KEYS_IMAGE 0
#define OIT_FAR_KEYS_IMAGE 1
#define OIT_PREVIOUS_NEAR_IMAGE 2
#define OIT_PREVIOUS_FAR_IMAGE 3
#define OIT_HEADS_IMAGE 4
#define OIT_COUNTS_IMAGE 5
#define OIT_IMAGES 6

// The lists' node pool (a shader storage buffer) and their atomic counter of allocated nodes.
#define OIT_NODES_BUFFER 0
#define OIT_COUNTER_BUFFER 0

// Texture units of the sampled targets: the opaque depth and colour, the front and back layers.
#define OIT_OPAQUE_DEPTH_UNIT 1
#define OIT_OPAQUE_COLOUR_UNIT 2
#define OIT_FRONT_UNIT 3
#define OIT_BACK_UNIT 4
#define OIT_LAST_UNIT 5

// A key or a node index that stands for none.
#define OIT_NO_KEY 0xFFFFFFFFu
#define OIT_NO_NODE 0xFFFFFFFFu
// The most fragments a list keeps and sorts in a pixel.
#define OIT_MAX_LIST 64

// The passes' programs, one for each mode, which each program holds as the constant `mode`.
#define OIT_PASS_PEEL_FIND 0
#define OIT_PASS_PEEL_TAKE 1
#define OIT_PASS_DUAL_FIND 2
#define OIT_PASS_DUAL_TAKE 3
#define OIT_PASS_WEIGH 4
#define OIT_PASS_STORE_FRAGMENTS 5
// The composite's programs, likewise.
#define OIT_COMPOSITE_LAYERS 0
#define OIT_COMPOSITE_WEIGHTED 1
#define OIT_COMPOSITE_LISTS 2
#define OIT_COMPOSITE_FRONT 3

// GL's depth functions, which the passes apply against the opaque depth themselves (GLSL reserves
// the GL_ names); 0 stands for no test.
#define OIT_DEPTH_NONE 0
#define OIT_DEPTH_NEVER 0x0200
#define OIT_DEPTH_LESS 0x0201
#define OIT_DEPTH_EQUAL 0x0202
#define OIT_DEPTH_LEQUAL 0x0203
#define OIT_DEPTH_GREATER 0x0204
#define OIT_DEPTH_NOTEQUAL 0x0205
#define OIT_DEPTH_GEQUAL 0x0206

// The weight functions of weighted blending: the equations of McGuire and Bavoil (2013).
#define OIT_WEIGHT_BY_DISTANCE 7
#define OIT_WEIGHT_BY_DEPTH 10

#endif
