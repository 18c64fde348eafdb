#pragma once
// A picture in memory that the starter-asset generator paints with a few anti-aliased
// shapes and writes as a PNG file.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace AssetGen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1, not premultiplied
};

Colour Hex(std::uint32_t rgb, float alpha = 1.0f);
Colour Mix(Colour a, Colour b, float t);

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Blends `colour` at `coverage` (0..1) over the pixel, as "source over".
    void Blend(int x, int y, Colour colour, float coverage);

    // Shapes are filled where their signed distance is below zero, smoothed over one pixel.
    void FillRoundedRect(float x, float y, float w, float h, float radius, Colour colour);
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                           Colour colour);
    void FillCircle(float cx, float cy, float radius, Colour colour);
    void FillEllipse(float cx, float cy, float rx, float ry, Colour colour);
    // An ellipse whose alpha falls smoothly from its centre to its rim (fog, haze).
    void FillSoftEllipse(float cx, float cy, float rx, float ry, Colour colour);
    // A soft round glow whose alpha falls from the centre to zero at `radius`.
    void FillGlow(float cx, float cy, float radius, Colour colour);
    // A closed polygon, filled with 4x4 samples a pixel.
    void FillPolygon(const std::vector<std::pair<float, float>>& points, Colour colour);
    // Keeps only what lies inside the circle (a round portrait).
    void ClipToCircle(float cx, float cy, float radius);
    // Keeps only what lies inside the rounded rectangle (a picture with rounded corners).
    void ClipToRoundedRect(float x, float y, float w, float h, float radius);
    // A ring between two radii, smoothed on both edges.
    void StrokeCircle(float cx, float cy, float radius, float thickness, Colour colour);
    // A straight line of a thickness, with round ends.
    void Line(float x0, float y0, float x1, float y1, float thickness, Colour colour);
    // Top-to-bottom gradient over the whole picture.
    void FillVerticalGradient(Colour top, Colour bottom);

    // Writes the picture; throws std::runtime_error when it cannot.
    void SavePng(const std::filesystem::path& path) const;

private:
    template <class Distance>
    void FillByDistance(float x0, float y0, float x1, float y1, Colour colour, Distance distance);

    int _width;
    int _height;
    std::vector<Colour> _pixels;
};

}  // namespace AssetGen
