// The fragment program of frames under sRGB: colours decoded from sRGB values to linear light, and
// multiplied by the held alpha where it is 0 or more. GLSL 1.20 of the compatibility profile, so
// that gl_Color is the fixed-function colour after lighting, two-sided selection included.
uniform float heldAlpha;
vec3 linear(vec3 stored)
{
    vec3 c = clamp(stored, 0.0, 1.0);
    return mix(pow((c + 0.055) / 1.055, vec3(2.4)), c / 12.92, vec3(lessThanEqual(c, vec3(0.04045))));
}
void main()
{
    vec3 colour = linear(gl_Color.rgb);
    gl_FragColor = heldAlpha >= 0.0 ? vec4(colour * heldAlpha, heldAlpha) : vec4(colour, gl_Color.a);
}
