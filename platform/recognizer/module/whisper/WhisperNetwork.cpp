/*
 * Runs Whisper's encoder and decoder on the CPU, with BLAS for the matrix products. Load reads the
 * sizes from config.json and points each layer at its weights in the mapped model file, which the
 * network keeps open for as long as it lives. Encode turns mel features into an Audio, Decode runs
 * token sequences against that Audio, and Logits scores chosen rows of Decode's result over the
 * vocabulary. Activations are row-major with one row per position, and each layer adds its output
 * to its input. Decode keeps nothing between calls: it computes whole sequences afresh.
 */
#include "platform/recognizer/module/whisper/WhisperNetwork.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace drillbook::platform {
namespace {

// Added to the variance under the square root, so that a row of equal values divides by sqrt(1e-5)
// and not by zero. It is part of the model's arithmetic, not a free choice: it is PyTorch's
// default for layer normalisation.
constexpr float kNormEpsilon = 1e-5f;

// The exact form with erf, not the tanh approximation: Gelu(1) = 0.5 x (1 + 0.6827) = 0.8413.
float Gelu(float x) { return 0.5f * x * (1.0f + std::erf(x * static_cast<float>(M_SQRT1_2))); }

// y (rows x out) = x (rows x in) . weight^T (+ bias).
void Multiply(const float* x, int rows, const float* weight, const float* bias, int in, int out,
              float* y) {
    // sgemm adds its product to beta times what y already holds, so the bias is first copied into
    // each row and kept with beta 1. Without a bias beta is 0 and the old contents of y do not
    // count.
    if (bias != nullptr) {
        for (int r = 0; r < rows; ++r)
            std::copy(bias, bias + out, y + static_cast<std::ptrdiff_t>(r) * out);
    }
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, rows, out, in, 1.0f, x, in, weight, in,
                bias != nullptr ? 1.0f : 0.0f, y, out);
}

// A 1-D convolution of kernel 3, padding 1, as a matrix product over the unfolded input
// (`input` is time-major: frames x channels).
std::vector<float> Convolve(const std::vector<float>& input, int frames, int channels,
                            const float* weight, const float* bias, int outChannels, int stride) {
    // Padding adds one frame at each end. From 3000 frames, stride 1 gives 2999 / 1 + 1 = 3000 and
    // stride 2 gives 2999 / 2 + 1 = 1500.
    const int outFrames = (frames + 2 - 3) / stride + 1;
    std::vector<float> unfolded(static_cast<std::size_t>(outFrames) * channels * 3, 0.0f);
    for (int t = 0; t < outFrames; ++t) {
        for (int c = 0; c < channels; ++c) {
            for (int k = 0; k < 3; ++k) {
                // k = 0, 1, 2 takes the frame before, at and after the centre t x stride. A
                // neighbour outside the input is skipped, and the zero already in place serves as
                // padding.
                const int source = t * stride + k - 1;
                if (source < 0 || source >= frames) continue;
                // The kernel index runs fastest, within the channel, to match a weight of shape
                // (outChannels, channels, 3) read as a plain matrix with channels x 3 columns.
                unfolded[(static_cast<std::size_t>(t) * channels + c) * 3 + k] =
                    input[static_cast<std::size_t>(source) * channels + c];
            }
        }
    }
    std::vector<float> output(static_cast<std::size_t>(outFrames) * outChannels);
    Multiply(unfolded.data(), outFrames, weight, bias, channels * 3, outChannels, output.data());
    for (float& value : output) value = Gelu(value);
    return output;
}

}  // namespace

// Fetches tensors by their names in the model file and checks their shapes on the way. The first
// failure stays in the shared error and turns later requests into null, so Load can ask for
// everything in a row and test the error once at the end. The error must be empty when loading
// starts, or nothing is fetched.
class WhisperNetwork::Loader {
  public:
    Loader(const SafetensorsFile& file, std::string& error) : file_(file), error_(error) {}

    const float* Tensor(const std::string& name, const std::vector<std::int64_t>& shape) {
        if (!error_.empty()) return nullptr;
        return file_.Tensor(name, shape, error_);
    }
    Norm LoadNorm(const std::string& name, int width) {
        return {Tensor(name + ".weight", {width}), Tensor(name + ".bias", {width})};
    }
    // The weight is stored as out x in, the layout that Multiply transposes. A null bias is valid
    // and means that none is added.
    Linear LoadLinear(const std::string& name, int in, int out, bool bias = true) {
        return {Tensor(name + ".weight", {out, in}), bias ? Tensor(name + ".bias", {out}) : nullptr,
                in, out};
    }
    // The key projection has no bias in Whisper; asking for one would fail the load.
    Attention LoadAttention(const std::string& name, int width) {
        return {LoadLinear(name + ".q_proj", width, width),
                LoadLinear(name + ".k_proj", width, width, false),
                LoadLinear(name + ".v_proj", width, width),
                LoadLinear(name + ".out_proj", width, width)};
    }
    // Only decoder layers attend to the audio, so crossNorm and cross are left unfilled for
    // encoder layers and must not be used there.
    Layer LoadLayer(const std::string& name, const Shape& shape, bool decoder) {
        Layer layer;
        layer.selfNorm = LoadNorm(name + ".self_attn_layer_norm", shape.width);
        layer.self = LoadAttention(name + ".self_attn", shape.width);
        if (decoder) {
            layer.crossNorm = LoadNorm(name + ".encoder_attn_layer_norm", shape.width);
            layer.cross = LoadAttention(name + ".encoder_attn", shape.width);
        }
        layer.feedNorm = LoadNorm(name + ".final_layer_norm", shape.width);
        layer.up = LoadLinear(name + ".fc1", shape.width, shape.feedForward);
        layer.down = LoadLinear(name + ".fc2", shape.feedForward, shape.width);
        return layer;
    }

  private:
    const SafetensorsFile& file_;
    std::string& error_;
};

std::unique_ptr<WhisperNetwork> WhisperNetwork::Load(const std::string& folder,
                                                     std::string& error) {
    QFile configFile(QString::fromStdString(folder + "/config.json"));
    if (!configFile.open(QIODevice::ReadOnly)) {
        error = folder + "/config.json: cannot be read";
        return nullptr;
    }
    const QJsonObject config = QJsonDocument::fromJson(configFile.readAll()).object();
    std::unique_ptr<WhisperNetwork> network(new WhisperNetwork);
    Shape& shape = network->shape_;
    // A key that is missing or not an integer reads as 0 and is refused, as are negative sizes.
    // Only the first bad key is reported. Since the sizes are positive from here on, the remainder
    // by heads below cannot divide by zero.
    const auto read = [&](const char* key, int& field) {
        field = config.value(key).toInt(0);
        if (field <= 0 && error.empty()) error = folder + "/config.json: no " + key;
    };
    read("num_mel_bins", shape.melBins);
    read("d_model", shape.width);
    read("encoder_attention_heads", shape.heads);
    read("encoder_layers", shape.encoderLayers);
    read("decoder_layers", shape.decoderLayers);
    // Decoder layers are loaded with this width too.
    read("encoder_ffn_dim", shape.feedForward);
    read("vocab_size", shape.vocabulary);
    read("max_source_positions", shape.audioPositions);
    read("max_target_positions", shape.textPositions);
    if (!error.empty()) return nullptr;
    // AttendAndAdd gives each head an equal slice of the columns: a width of 384 with 6 heads
    // makes 64 each.
    if (shape.width % shape.heads != 0) {
        error = folder + "/config.json: d_model is not a multiple of the heads";
        return nullptr;
    }
    network->weights_ = SafetensorsFile::Open(folder + "/model.safetensors", error);
    if (!network->weights_) return nullptr;
    Loader loader(*network->weights_, error);
    const int width = shape.width;
    network->conv1Weight_ = loader.Tensor("model.encoder.conv1.weight", {width, shape.melBins, 3});
    network->conv1Bias_ = loader.Tensor("model.encoder.conv1.bias", {width});
    network->conv2Weight_ = loader.Tensor("model.encoder.conv2.weight", {width, width, 3});
    network->conv2Bias_ = loader.Tensor("model.encoder.conv2.bias", {width});
    network->audioPositions_ =
        loader.Tensor("model.encoder.embed_positions.weight", {shape.audioPositions, width});
    for (int i = 0; i < shape.encoderLayers; ++i) {
        network->encoder_.push_back(
            loader.LoadLayer("model.encoder.layers." + std::to_string(i), shape, false));
    }
    network->encoderNorm_ = loader.LoadNorm("model.encoder.layer_norm", width);
    // Serves twice: Decode looks up token rows in it, and Logits multiplies by it to score the
    // vocabulary.
    network->tokenEmbedding_ =
        loader.Tensor("model.decoder.embed_tokens.weight", {shape.vocabulary, width});
    network->textPositions_ =
        loader.Tensor("model.decoder.embed_positions.weight", {shape.textPositions, width});
    for (int i = 0; i < shape.decoderLayers; ++i) {
        network->decoder_.push_back(
            loader.LoadLayer("model.decoder.layers." + std::to_string(i), shape, true));
    }
    network->decoderNorm_ = loader.LoadNorm("model.decoder.layer_norm", width);
    // The pointers fetched above may be null until this check has passed.
    if (!error.empty()) return nullptr;
    return network;
}

std::vector<float> WhisperNetwork::Apply(const Linear& linear, const float* input, int rows) const {
    std::vector<float> output(static_cast<std::size_t>(rows) * linear.out);
    Multiply(input, rows, linear.weight, linear.bias, linear.in, linear.out, output.data());
    return output;
}

// Layer normalisation of each row on its own. Input and output may be the same buffer, as Encode
// and Decode use it at their ends, because a row's mean and scale are finished before its first
// value is written.
void WhisperNetwork::Normalise(const Norm& norm, const float* input, float* output,
                               int rows) const {
    const int width = shape_.width;
    for (int r = 0; r < rows; ++r) {
        const float* x = input + static_cast<std::ptrdiff_t>(r) * width;
        float* y = output + static_cast<std::ptrdiff_t>(r) * width;
        double sum = 0.0, squares = 0.0;
        for (int i = 0; i < width; ++i) sum += x[i];
        const double mean = sum / width;
        for (int i = 0; i < width; ++i) squares += (x[i] - mean) * (x[i] - mean);
        const auto scale = static_cast<float>(1.0 / std::sqrt(squares / width + kNormEpsilon));
        for (int i = 0; i < width; ++i) {
            y[i] = (x[i] - static_cast<float>(mean)) * scale * norm.weight[i] + norm.bias[i];
        }
    }
}

// Normalises x, lets each position attend, and adds the result to x. With null keys it is
// self-attention: keys and values come from the same normalised rows, and keyLength must equal
// length. Otherwise the caller passes projected keys and values, as Decode does with those stored
// in Audio. x holds sequences x length rows, and a sequence never sees another's rows.
void WhisperNetwork::AttendAndAdd(const Attention& attention, const Norm& norm,
                                  std::vector<float>& x, int sequences, int length,
                                  const float* keys, const float* values, int keyLength,
                                  bool causal, bool sharedKeys) const {
    const int width = shape_.width;
    const int rows = sequences * length;
    const int headWidth = width / shape_.heads;
    std::vector<float> normed(x.size());
    Normalise(norm, x.data(), normed.data(), rows);
    std::vector<float> query = Apply(attention.query, normed.data(), rows);
    const float scale = 1.0f / std::sqrt(static_cast<float>(headWidth));
    // Scaling the queries once has the same effect as dividing each score by the root of the
    // head's width; for 64 columns the factor is 1/8.
    for (float& value : query) value *= scale;
    std::vector<float> ownKeys, ownValues;
    if (keys == nullptr) {
        ownKeys = Apply(attention.key, normed.data(), rows);
        ownValues = Apply(attention.value, normed.data(), rows);
        keys = ownKeys.data();
        values = ownValues.data();
    }
    std::vector<float> mixed(static_cast<std::size_t>(rows) * width);
    std::vector<float> weights(static_cast<std::size_t>(length) * keyLength);
    for (int s = 0; s < sequences; ++s) {
        const std::ptrdiff_t queryRow = static_cast<std::ptrdiff_t>(s) * length * width;
        // With sharedKeys all sequences read the one block at row 0, so several candidate texts
        // can use the same audio without copies of it.
        const std::ptrdiff_t keyRow =
            sharedKeys ? 0 : static_cast<std::ptrdiff_t>(s) * keyLength * width;
        for (int h = 0; h < shape_.heads; ++h) {
            // A head is a slice of columns, reached by an offset and a row stride of the full
            // width, so nothing is rearranged. With 64 columns per head, head 2 starts at column
            // 128.
            const std::ptrdiff_t column = static_cast<std::ptrdiff_t>(h) * headWidth;
            cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, length, keyLength, headWidth, 1.0f,
                        query.data() + queryRow + column, width, keys + keyRow + column, width,
                        0.0f, weights.data(), keyLength);
            for (int i = 0; i < length; ++i) {
                float* row = weights.data() + static_cast<std::ptrdiff_t>(i) * keyLength;
                // In a causal pass position i sees only positions 0 to i: row 1 of 4 keeps two
                // scores. The others are set to 0 below, because the product with the values still
                // runs over all keyLength columns.
                const int visible = causal ? i + 1 : keyLength;
                // Subtracting the highest score leaves the softmax unchanged but keeps exp from
                // overflowing. Scores 1000 and 999 become 1 and 0.368, then 0.731 and 0.269. The
                // sum is at least 1, so the division is sound for finite scores. At least one key
                // must be visible.
                const float highest = *std::max_element(row, row + visible);
                float sum = 0.0f;
                for (int j = 0; j < visible; ++j) sum += row[j] = std::exp(row[j] - highest);
                for (int j = 0; j < visible; ++j) row[j] /= sum;
                std::fill(row + visible, row + keyLength, 0.0f);
            }
            // Each head writes to its own columns of mixed, so the heads already lie side by side
            // for the output projection.
            cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, length, headWidth, keyLength,
                        1.0f, weights.data(), keyLength, values + keyRow + column, width, 0.0f,
                        mixed.data() + queryRow + column, width);
        }
    }
    const std::vector<float> out = Apply(attention.out, mixed.data(), rows);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] += out[i];
}

// Works on each row alone, so the rows of all sequences go through in one call.
void WhisperNetwork::FeedForwardAndAdd(const Layer& layer, std::vector<float>& x, int rows) const {
    std::vector<float> normed(x.size());
    Normalise(layer.feedNorm, x.data(), normed.data(), rows);
    std::vector<float> hidden = Apply(layer.up, normed.data(), rows);
    for (float& value : hidden) value = Gelu(value);
    const std::vector<float> out = Apply(layer.down, hidden.data(), rows);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] += out[i];
}

// `frames` counts encoder frames, each made from two mel frames, so mel must hold melBins x 2 x
// frames values: 500 frames need 1000 mel frames. It may not exceed the number of audio positions
// in the model.
WhisperNetwork::Audio WhisperNetwork::Encode(const std::vector<float>& mel, int frames) const {
    const int width = shape_.width;
    const int melFrames = 2 * frames;
    // The features come bin-major; the convolutions read them time-major.
    std::vector<float> input(static_cast<std::size_t>(melFrames) * shape_.melBins);
    for (int b = 0; b < shape_.melBins; ++b) {
        for (int t = 0; t < melFrames; ++t) {
            input[static_cast<std::size_t>(t) * shape_.melBins + b] =
                mel[static_cast<std::size_t>(b) * melFrames + t];
        }
    }
    // The first convolution keeps the number of frames and the second, with stride 2, halves it to
    // `frames`. Convolve applies Gelu itself.
    const std::vector<float> first =
        Convolve(input, melFrames, shape_.melBins, conv1Weight_, conv1Bias_, width, 1);
    Audio audio;
    audio.frames = frames;
    audio.encoded = Convolve(first, melFrames, width, conv2Weight_, conv2Bias_, width, 2);
    // Adds the first `frames` rows of the position table; a shorter sound simply uses fewer of
    // them.
    for (std::size_t i = 0; i < audio.encoded.size(); ++i) audio.encoded[i] += audioPositions_[i];
    for (const Layer& layer : encoder_) {
        AttendAndAdd(layer.self, layer.selfNorm, audio.encoded, 1, frames, nullptr, nullptr, frames,
                     false, true);
        FeedForwardAndAdd(layer, audio.encoded, frames);
    }
    Normalise(encoderNorm_, audio.encoded.data(), audio.encoded.data(), frames);
    // The keys and values for cross-attention depend only on the audio, so they are computed once
    // here and reused by each Decode call. They are stored in the order of the decoder layers, by
    // which Decode indexes them.
    for (const Layer& layer : decoder_) {
        audio.keys.push_back(Apply(layer.cross.key, audio.encoded.data(), frames));
        audio.values.push_back(Apply(layer.cross.value, audio.encoded.data(), frames));
    }
    return audio;
}

// Returns the hidden state of each token, sequences x length rows of the model's width, not
// scores. All sequences must be as long as the first, no longer than the text position table, and
// hold ids below the vocabulary size.
std::vector<float> WhisperNetwork::Decode(const Audio& audio,
                                          const std::vector<std::vector<int>>& tokens) const {
    const int width = shape_.width;
    const int sequences = static_cast<int>(tokens.size());
    // front() needs an element, so no sequences means length 0 and an empty result.
    const int length = sequences > 0 ? static_cast<int>(tokens.front().size()) : 0;
    const int rows = sequences * length;
    std::vector<float> x(static_cast<std::size_t>(rows) * width);
    for (int s = 0; s < sequences; ++s) {
        for (int t = 0; t < length; ++t) {
            const float* embedding =
                tokenEmbedding_ +
                static_cast<std::ptrdiff_t>(
                    tokens[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)]) *
                    width;
            const float* position = textPositions_ + static_cast<std::ptrdiff_t>(t) * width;
            // Token t of sequence s is row s x length + t. With length 4, the last token of
            // sequence 2 is row 2 x 4 + 3 = 11, the number to pass to Logits.
            float* row = x.data() + (static_cast<std::ptrdiff_t>(s) * length + t) * width;
            for (int i = 0; i < width; ++i) row[i] = embedding[i] + position[i];
        }
    }
    for (std::size_t l = 0; l < decoder_.size(); ++l) {
        const Layer& layer = decoder_[l];
        // The order is fixed by the model: causal self-attention with separate keys per sequence,
        // then attention to all audio frames with shared keys, then the feed-forward step.
        AttendAndAdd(layer.self, layer.selfNorm, x, sequences, length, nullptr, nullptr, length,
                     true, false);
        AttendAndAdd(layer.cross, layer.crossNorm, x, sequences, length, audio.keys[l].data(),
                     audio.values[l].data(), audio.frames, false, true);
        FeedForwardAndAdd(layer, x, rows);
    }
    Normalise(decoderNorm_, x.data(), x.data(), rows);
    return x;
}

// Scores only the rows asked for, in the order given, since a full vocabulary row for each token
// would be costly. The results are raw scores without a softmax, one row of vocabulary size per
// entry of `rows`.
std::vector<float> WhisperNetwork::Logits(const std::vector<float>& hidden,
                                          const std::vector<std::size_t>& rows) const {
    const int width = shape_.width;
    std::vector<float> gathered(rows.size() * static_cast<std::size_t>(width));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::copy_n(hidden.begin() + static_cast<std::ptrdiff_t>(rows[r] * width), width,
                    gathered.begin() + static_cast<std::ptrdiff_t>(r * width));
    }
    std::vector<float> logits(rows.size() * static_cast<std::size_t>(shape_.vocabulary));
    // One row (each step of the greedy transcript) streams the embedding once; a matrix
    // product would first copy all of it into its packed panels.
    if (rows.size() == 1) {
        cblas_sgemv(CblasRowMajor, CblasNoTrans, shape_.vocabulary, width, 1.0f, tokenEmbedding_,
                    width, gathered.data(), 1, 0.0f, logits.data(), 1);
        return logits;
    }
    // For several rows the same scores come from one product, gathered . embedding^T, without a
    // bias.
    Multiply(gathered.data(), static_cast<int>(rows.size()), tokenEmbedding_, nullptr, width,
             shape_.vocabulary, logits.data());
    return logits;
}

}  // namespace drillbook::platform
