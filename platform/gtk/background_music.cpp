#include "platform/gtk/background_music.h"

#include <gio/gio.h>

#include <cstring>

#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

namespace {

// One pipeline per sound; its bus is watched on the GUI thread's main context, where the end
// of the stream either starts it again or lets it rest.
class GstSound final : public PlayingSound {
 public:
  GstSound(GstElement* pipeline, bool repeat) : pipeline_(pipeline), repeat_(repeat) {
    GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline_));
    busWatch_ = gst_bus_add_watch(bus, &GstSound::onBusMessage, this);
    gst_object_unref(bus);
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
  }
  GstSound(const GstSound&) = delete;
  GstSound& operator=(const GstSound&) = delete;
  ~GstSound() override {
    g_source_remove(busWatch_);
    // Waits for the streaming threads, so that nothing plays once this returns.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
  }

 private:
  static gboolean onBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* self = static_cast<GstSound*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
      case GST_MESSAGE_EOS:
        if (!self->repeat_) {
          gst_element_set_state(self->pipeline_, GST_STATE_READY);
        } else if (!gst_element_seek_simple(self->pipeline_, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH,
                                            0)) {
          gst_element_set_state(self->pipeline_, GST_STATE_READY);
          gst_element_set_state(self->pipeline_, GST_STATE_PLAYING);
        }
        break;
      case GST_MESSAGE_ERROR:
        // Bytes that are no sound, or an output that went away: the window stays silent.
        gst_element_set_state(self->pipeline_, GST_STATE_NULL);
        break;
      default:
        break;
    }
    return G_SOURCE_CONTINUE;
  }

  GstElement* pipeline_;
  bool repeat_;
  guint busWatch_ = 0;
};

// The decoder's pads appear once it knows the format; only the audio one is played.
void linkAudioPad(GstElement*, GstPad* pad, gpointer converter) {
  GstCaps* caps = gst_pad_get_current_caps(pad);
  if (!caps) caps = gst_pad_query_caps(pad, nullptr);
  const char* media = gst_structure_get_name(gst_caps_get_structure(caps, 0));
  const bool audio = media && std::strncmp(media, "audio/", 6) == 0;
  gst_caps_unref(caps);
  if (!audio) return;
  GstPad* sinkPad = gst_element_get_static_pad(GST_ELEMENT(converter), "sink");
  if (!gst_pad_is_linked(sinkPad)) gst_pad_link(pad, sinkPad);
  gst_object_unref(sinkPad);
}

GstElement* streamSourceOver(std::span<const std::uint8_t> bytes) {
  GstElement* source = gst_element_factory_make("giostreamsrc", nullptr);
  if (!source) return nullptr;
  GBytesPtr copy(g_bytes_new(bytes.data(), bytes.size()));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(copy.get()));
  g_object_set(source, "stream", stream.get(), nullptr);
  return source;
}

}  // namespace

BackgroundMusic::BackgroundMusic(SinkFactory makeSink) : makeSink_(std::move(makeSink)) {}

std::unique_ptr<PlayingSound> BackgroundMusic::play(std::span<const std::uint8_t> bytes,
                                                    bool repeat) {
  // GStreamer starts only when a window first has music, sparing every other start its cost.
  if (bytes.empty() || !gst_init_check(nullptr, nullptr, nullptr)) return nullptr;
  GstElement* elements[] = {
      streamSourceOver(bytes),
      gst_element_factory_make("decodebin", nullptr),
      gst_element_factory_make("audioconvert", nullptr),
      gst_element_factory_make("audioresample", nullptr),
      makeSink_ ? makeSink_() : gst_element_factory_make("autoaudiosink", nullptr),
  };
  bool complete = true;
  for (GstElement* element : elements) complete = complete && element;
  if (!complete) {
    for (GstElement* element : elements) {
      if (element) gst_object_unref(gst_object_ref_sink(element));
    }
    return nullptr;
  }
  auto [source, decoder, converter, resampler, sink] = elements;
  // Held as a reference of our own from the start, so that every road releases it alike.
  GstElement* pipeline = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr)));
  gst_bin_add_many(GST_BIN(pipeline), source, decoder, converter, resampler, sink, nullptr);
  if (!gst_element_link(source, decoder) ||
      !gst_element_link_many(converter, resampler, sink, nullptr)) {
    gst_object_unref(pipeline);
    return nullptr;
  }
  g_signal_connect(decoder, "pad-added", G_CALLBACK(linkAudioPad), converter);
  return std::make_unique<GstSound>(pipeline, repeat);
}

}  // namespace platform::gtk
