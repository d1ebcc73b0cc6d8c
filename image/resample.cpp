#include "image/resample.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

// Every step works on rows: the stretch makes an output row from two source rows, a halving
// from two rows of the step before it. A fit that stretches and then halves chains the steps
// row by row, so neither the stretched picture nor any halved one between is ever held whole:
// a 9000 x 9000 picture fitted within 4096 would otherwise pass through a 16384 x 16384 copy
// of 805 MB on the way. The bytes are those of the steps done one after another.

namespace {
// Rows of a picture made on request, row 0 (the bottom) first and each row once, in order.
struct RowSource {
    int width = 0;
    int height = 0;
    size_t components = 0;
    // Row y's bytes: made into scratch (rowBytes() of them), or a picture's own row where one is
    // held already, so that it is not copied before it is read. Rows asked for into two scratch
    // buffers can be read together.
    std::function<const uint8_t*(int y, uint8_t* scratch)> row;

    size_t rowBytes() const { return size_t(width) * components; }
};

RowSource rowsOf(const Image& image) {
    RowSource source;
    source.width = image.width;
    source.height = image.height;
    source.components = size_t(image.components);
    source.row = [&image, bytes = source.rowBytes()](int y, uint8_t*) {
        return image.pixels.data() + size_t(y) * bytes;
    };
    return source;
}

// Where output step i of count lands on a source side: from 0 to the full side.
float samplePosition(int i, int count, int side) {
    if (count == 1) {
        return 0.0f;  // a single output sample sits at the start rather than at 0 / 0
    }
    return static_cast<float>(i) / static_cast<float>(count - 1) * static_cast<float>(side);
}

// The bilinear stretch of source to newWidth x newHeight. The source values are turned into
// floats two rows at a time (the exact same values as a float copy of the whole picture), and
// each column's position is worked out once for all rows.
RowSource stretchedRows(const Image& source, int newWidth, int newHeight) {
    struct Columns {
        std::vector<int> index;
        std::vector<float> fraction;
        std::vector<float> lower, upper;  // source rows as floats
        int lowerRow = -1;
    };
    auto columns = std::make_shared<Columns>();
    const int w = source.width;
    const int h = source.height;
    const size_t c = size_t(source.components);
    columns->index.resize(size_t(newWidth));
    columns->fraction.resize(size_t(newWidth));
    for (int j = 0; j < newWidth; ++j) {
        const float sx = samplePosition(j, newWidth, w);
        columns->index[size_t(j)] = static_cast<int>(std::floor(sx));
        columns->fraction[size_t(j)] = sx - std::floor(sx);
    }
    columns->lower.resize(size_t(w) * c);
    columns->upper.resize(size_t(w) * c);

    RowSource rows;
    rows.width = newWidth;
    rows.height = newHeight;
    rows.components = c;
    rows.row = [&source, columns, w, h, c, newHeight](int i, uint8_t* scratch) -> const uint8_t* {
        uint8_t* out = scratch;
        const float sy = samplePosition(i, newHeight, h);
        const int iy = static_cast<int>(std::floor(sy));
        const float fy = sy - std::floor(sy);
        const bool inColumn = iy < h - 1;
        // The last row repeats itself instead of reading past the edge.
        const int lowerRow = inColumn ? iy : h - 1;
        if (lowerRow != columns->lowerRow) {
            const uint8_t* in = source.pixels.data() + size_t(lowerRow) * size_t(w) * c;
            columns->lower.assign(in, in + size_t(w) * c);
            if (inColumn) {
                columns->upper.assign(in + size_t(w) * c, in + 2 * size_t(w) * c);
            }
            columns->lowerRow = lowerRow;
        }
        const float* lower = columns->lower.data();
        const float* upper = inColumn ? columns->upper.data() : lower;
        for (size_t j = 0; j < columns->index.size(); ++j, out += c) {
            const int ix = columns->index[j];
            const float fx = columns->fraction[j];
            const bool inRow = ix < w - 1;
            // The last column repeats itself too.
            const size_t at = size_t(inRow ? ix : w - 1) * c;
            const float* p00 = lower + at;
            const float* p10 = inRow ? p00 + c : p00;
            const float* p01 = upper + at;
            const float* p11 = inRow ? p01 + c : p01;
            for (size_t k = 0; k < c; ++k) {
                float value;
                if (inRow && inColumn) {
                    value = ((1 - fx) * p00[k] + fx * p10[k]) * (1 - fy) +
                            ((1 - fx) * p01[k] + fx * p11[k]) * fy;
                } else if (inRow) {
                    value = (1 - fx) * p00[k] + fx * p10[k];
                } else if (inColumn) {
                    value = (1 - fy) * p00[k] + fy * p01[k];
                } else {
                    value = p00[k];
                }
                out[k] = static_cast<uint8_t>(value);
            }
        }
        return scratch;
    };
    return rows;
}

// The halving of parent by 1 or 2 along each axis, with truncating integer means: two
// neighbours shifted right by one, four by two.
RowSource halvedRows(RowSource parent, int widthDivisor, int heightDivisor) {
    struct Buffers {
        std::vector<uint8_t> lower, upper;
    };
    auto buffers = std::make_shared<Buffers>();
    buffers->lower.resize(parent.rowBytes());
    if (heightDivisor == 2) {
        buffers->upper.resize(parent.rowBytes());
    }
    RowSource rows;
    rows.width = parent.width / widthDivisor;
    rows.height = parent.height / heightDivisor;
    rows.components = parent.components;
    const int width = rows.width;
    rows.row = [parent = std::move(parent), buffers, width, widthDivisor, heightDivisor](
                   int y, uint8_t* scratch) -> const uint8_t* {
        const size_t c = parent.components;
        uint8_t* out = scratch;
        if (heightDivisor == 1) {
            const uint8_t* lower = parent.row(y, buffers->lower.data());
            for (int x = 0; x < width; ++x, lower += 2 * c, out += c) {
                for (size_t k = 0; k < c; ++k) {
                    out[k] = static_cast<uint8_t>((lower[k] + lower[k + c]) >> 1);
                }
            }
            return scratch;
        }
        const uint8_t* lower = parent.row(2 * y, buffers->lower.data());
        const uint8_t* upper = parent.row(2 * y + 1, buffers->upper.data());
        if (widthDivisor == 1) {
            for (size_t i = 0; i < parent.rowBytes(); ++i) {
                out[i] = static_cast<uint8_t>((lower[i] + upper[i]) >> 1);
            }
            return scratch;
        }
        for (int x = 0; x < width; ++x, lower += 2 * c, upper += 2 * c, out += c) {
            for (size_t k = 0; k < c; ++k) {
                const int sum = lower[k] + lower[k + c] + upper[k] + upper[k + c];
                out[k] = static_cast<uint8_t>(sum >> 2);
            }
        }
        return scratch;
    };
    return rows;
}

// Every row of rows into a new image with like's channels; empty when memory runs out.
Image collect(const RowSource& rows, const Image& like) {
    Image result;
    try {
        result.pixels.resize(rows.rowBytes() * size_t(rows.height));
    } catch (const std::bad_alloc&) {
        return {};
    }
    result.width = rows.width;
    result.height = rows.height;
    result.components = like.components;
    result.bgrOrder = like.bgrOrder;
    for (int y = 0; y < rows.height; ++y) {
        uint8_t* into = result.pixels.data() + size_t(y) * rows.rowBytes();
        const uint8_t* made = rows.row(y, into);
        if (made != into) {
            std::memcpy(into, made, rows.rowBytes());
        }
    }
    return result;
}

// The result of halving source by 1 or 2 along each axis; empty when a halved side has fewer
// than two pixels or memory runs out.
Image halved(const Image& source, int widthDivisor, int heightDivisor) {
    if (source.empty() || source.width < widthDivisor || source.height < heightDivisor) {
        return {};
    }
    try {
        return collect(halvedRows(rowsOf(source), widthDivisor, heightDivisor), source);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

int nextPowerOfTwo(int side) {
    int power = 1;
    while (power < side) {
        power *= 2;
    }
    return power;
}

bool stretchFits(const Image& source, int newWidth, int newHeight) {
    return uint64_t(newWidth) * uint64_t(newHeight) * uint64_t(source.components) <= maxImageBytes;
}
}  // namespace

bool isPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

Image resampleBilinear(const Image& source, int newWidth, int newHeight) {
    if (source.empty() || newWidth <= 0 || newHeight <= 0 ||
        !stretchFits(source, newWidth, newHeight)) {
        return {};
    }
    try {
        return collect(stretchedRows(source, newWidth, newHeight), source);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

Image halveWidth(const Image& source) {
    return halved(source, 2, 1);
}

Image halveHeight(const Image& source) {
    return halved(source, 1, 2);
}

Image halveBoth(const Image& source) {
    return halved(source, 2, 2);
}

bool fitTextureSize(Image& image, int maxSide) {
    if (image.empty()) {
        return false;
    }
    // Beyond this a side cannot be rounded up to a power of two that an int still holds.
    constexpr int largestSide = 1 << 30;
    if (image.width > largestSide || image.height > largestSide) {
        image.release();
        return false;
    }
    const int width = nextPowerOfTwo(image.width);
    const int height = nextPowerOfTwo(image.height);
    const bool stretch = width != image.width || height != image.height;
    // The stretched picture is refused by its size even though it is never held whole: the
    // fit of each picture stays what it is when the steps are done one after another.
    if (stretch && !stretchFits(image, width, height)) {
        image.release();
        return false;
    }
    // Both sides first, then the one still too long: the order of the steps sets the bytes.
    int both = 0, widthOnly = 0, heightOnly = 0;
    int fittedWidth = width, fittedHeight = height;
    if (maxSide > 0) {
        for (; fittedWidth > maxSide && fittedHeight > maxSide; ++both) {
            fittedWidth /= 2;
            fittedHeight /= 2;
        }
        for (; fittedWidth > maxSide; ++widthOnly) {
            fittedWidth /= 2;
        }
        for (; fittedHeight > maxSide; ++heightOnly) {
            fittedHeight /= 2;
        }
    }
    if (!stretch && both + widthOnly + heightOnly == 0) {
        return true;
    }
    Image fitted;
    try {
        RowSource rows = stretch ? stretchedRows(image, width, height) : rowsOf(image);
        for (int i = 0; i < both; ++i) {
            rows = halvedRows(std::move(rows), 2, 2);
        }
        for (int i = 0; i < widthOnly; ++i) {
            rows = halvedRows(std::move(rows), 2, 1);
        }
        for (int i = 0; i < heightOnly; ++i) {
            rows = halvedRows(std::move(rows), 1, 2);
        }
        fitted = collect(rows, image);
    } catch (const std::bad_alloc&) {
        fitted = Image();
    }
    image = std::move(fitted);
    return !image.empty();
}
