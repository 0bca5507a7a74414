#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/recognizer/module/whisper/SafetensorsFile.h"

namespace drillbook::platform {

// Whisper's encoder and decoder over weights mapped from model.safetensors, on BLAS in
// float32. Sizes come from the model's config.json, so any Whisper of this layout loads
// (tiny, base, small, ...). Activations are row-major, one row per frame or token.
class WhisperNetwork {
  public:
    struct Shape {
        int melBins = 0;
        int width = 0;  // d_model
        int heads = 0;
        int encoderLayers = 0;
        int decoderLayers = 0;
        int feedForward = 0;
        int vocabulary = 0;
        int audioPositions = 0;  // encoder frames of a 30 s window
        int textPositions = 0;
    };
    // The encoder's output and each decoder layer's cross-attention keys and values of it.
    struct Audio {
        int frames = 0;
        std::vector<float> encoded;
        std::vector<std::vector<float>> keys, values;
    };

    // Nothing, with `error` set, when the config or a tensor is missing or of another shape.
    static std::unique_ptr<WhisperNetwork> Load(const std::string& folder, std::string& error);

    const Shape& GetShape() const { return shape_; }
    // Encodes melBins x (2 x frames) log-mel features into `frames` positions.
    Audio Encode(const std::vector<float>& mel, int frames) const;
    // The decoder's final hidden states (sequences x length rows) of equally long token
    // sequences, each attending to the audio and causally to itself.
    std::vector<float> Decode(const Audio& audio,
                              const std::vector<std::vector<int>>& tokens) const;
    // The logits of the hidden-state rows given (rows x vocabulary).
    std::vector<float> Logits(const std::vector<float>& hidden,
                              const std::vector<std::size_t>& rows) const;

  private:
    struct Norm {
        const float* weight = nullptr;
        const float* bias = nullptr;
    };
    struct Linear {
        const float* weight = nullptr;  // out x in
        const float* bias = nullptr;    // null: none
        int in = 0, out = 0;
    };
    struct Attention {
        Linear query, key, value, out;
    };
    struct Layer {
        Norm selfNorm;
        Attention self;
        Norm crossNorm;  // decoder only
        Attention cross;
        Norm feedNorm;
        Linear up, down;
    };
    class Loader;

    WhisperNetwork() = default;
    std::vector<float> Apply(const Linear& linear, const float* input, int rows) const;
    void AttendAndAdd(const Attention& attention, const Norm& norm, std::vector<float>& x,
                      int sequences, int length, const float* keys, const float* values,
                      int keyLength, bool causal, bool sharedKeys) const;
    void FeedForwardAndAdd(const Layer& layer, std::vector<float>& x, int rows) const;
    void Normalise(const Norm& norm, const float* input, float* output, int rows) const;

    std::unique_ptr<SafetensorsFile> weights_;
    Shape shape_;
    const float* conv1Weight_ = nullptr;
    const float* conv1Bias_ = nullptr;
    const float* conv2Weight_ = nullptr;
    const float* conv2Bias_ = nullptr;
    const float* audioPositions_ = nullptr;
    std::vector<Layer> encoder_;
    Norm encoderNorm_;
    const float* tokenEmbedding_ = nullptr;  // also the output projection
    const float* textPositions_ = nullptr;
    std::vector<Layer> decoder_;
    Norm decoderNorm_;
};

}  // namespace drillbook::platform
