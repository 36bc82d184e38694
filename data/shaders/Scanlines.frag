// The scan-line filter: dark horizontal lines rolling slowly up the screen, like an
// old security monitor. _LineWidth is the height of a line and of its gap in pixels,
// _Hardness how sharp and dark the lines are (0 soft .. 1 hard), _Speed how many
// pixels a second they roll.
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _LineWidth;
uniform float _Hardness;
uniform float _Speed;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 colour = texture(_MainTex, vUv);
    float width = max(_LineWidth, 1.0);
    float phase = fract((gl_FragCoord.y + _Time * _Speed) / (2.0 * width));
    float wave = 0.5 + 0.5 * cos(phase * 6.2831853);
    float hardness = clamp(_Hardness, 0.0, 1.0);
    float line = smoothstep(0.5 - 0.5 * (1.0 - hardness), 0.5 + 0.5 * (1.0 - hardness) + 0.001, wave);
    float darkness = mix(0.35, 0.85, hardness);
    fragColor = vec4(colour.rgb * (1.0 - darkness * line), colour.a);
}
