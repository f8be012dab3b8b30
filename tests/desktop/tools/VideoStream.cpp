// A video stream in the test's own PipeWire, as a camera or a shared screen makes one and a
// video call takes it:
//   mv_video_stream source NAME   offers a Video/Source node named NAME (grey frames)
//   mv_video_stream capture NAME  takes the video of the node NAME (this tool's source or a
//                                 screen cast): a Stream/Input/Video node named NAME-capture
// Runs until SIGTERM or SIGINT.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>

// spa's builder macros cast in C style.
#pragma GCC diagnostic ignored "-Wold-style-cast"

namespace {

constexpr int Width = 64;
constexpr int Height = 48;
constexpr int Stride = Width * 4;

struct TState {
  pw_main_loop* Loop = nullptr;
  pw_stream* Stream = nullptr;
  bool Source = false;
};

// A source offers one format; a capture takes any raw 32-bit frames at any size and rate, as a
// compositor's screen cast offers them at the monitor's size.
const spa_pod* VideoFormat(spa_pod_builder& AB, bool ASource) {
  spa_rectangle Size{Width, Height};
  spa_rectangle MinSize{1, 1};
  spa_rectangle MaxSize{16384, 16384};
  spa_fraction Rate{10, 1};
  spa_fraction MinRate{0, 1};
  spa_fraction MaxRate{1000, 1};
  spa_pod_frame Frame;
  spa_pod_builder_push_object(&AB, &Frame, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
  spa_pod_builder_add(&AB, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
                      SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), 0);
  if (ASource) {
    spa_pod_builder_add(&AB, SPA_FORMAT_VIDEO_format, SPA_POD_Id(SPA_VIDEO_FORMAT_RGBx),
                        SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&Size), SPA_FORMAT_VIDEO_framerate,
                        SPA_POD_Fraction(&Rate), 0);
  } else {
    spa_pod_builder_add(
        &AB, SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&Size, &MinSize, &MaxSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&Rate, &MinRate, &MaxRate), 0);
  }
  return static_cast<const spa_pod*>(spa_pod_builder_pop(&AB, &Frame));
}

// The offered frames' buffers, once the format is agreed on.
void ParamChanged(void* AData, uint32_t AId, const spa_pod* AParam) {
  auto* State = static_cast<TState*>(AData);
  if (!State->Source || AId != SPA_PARAM_Format || !AParam) {
    return;
  }
  uint8_t Storage[256];
  spa_pod_builder B = SPA_POD_BUILDER_INIT(Storage, sizeof(Storage));
  spa_pod_frame Frame;
  spa_pod_builder_push_object(&B, &Frame, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers);
  spa_pod_builder_add(&B, SPA_PARAM_BUFFERS_buffers, SPA_POD_CHOICE_RANGE_Int(4, 2, 8),
                      SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_size,
                      SPA_POD_Int(Stride * Height), SPA_PARAM_BUFFERS_stride, SPA_POD_Int(Stride),
                      0);
  const spa_pod* Params[1] = {static_cast<const spa_pod*>(spa_pod_builder_pop(&B, &Frame))};
  pw_stream_update_params(State->Stream, Params, 1);
}

void Process(void* AData) {
  auto* State = static_cast<TState*>(AData);
  pw_buffer* Buffer = pw_stream_dequeue_buffer(State->Stream);
  if (!Buffer) {
    return;
  }
  spa_data& Data = Buffer->buffer->datas[0];
  if (State->Source && Data.data) {
    std::memset(Data.data, 0x80, Data.maxsize);
    Data.chunk->offset = 0;
    Data.chunk->stride = Stride;
    Data.chunk->size = Data.maxsize;
  }
  pw_stream_queue_buffer(State->Stream, Buffer);
}

void Quit(void* AData, int) {
  pw_main_loop_quit(static_cast<TState*>(AData)->Loop);
}

} // namespace

int main(int AArgc, char** AArgv) {
  if (AArgc != 3 || (std::strcmp(AArgv[1], "source") != 0 && std::strcmp(AArgv[1], "capture"))) {
    std::fprintf(stderr, "usage: %s source|capture NAME\n", AArgv[0]);
    return 2;
  }
  pw_init(&AArgc, &AArgv);
  TState State;
  State.Source = std::strcmp(AArgv[1], "source") == 0;
  State.Loop = pw_main_loop_new(nullptr);
  pw_loop* Loop = pw_main_loop_get_loop(State.Loop);
  pw_loop_add_signal(Loop, SIGINT, Quit, &State);
  pw_loop_add_signal(Loop, SIGTERM, Quit, &State);

  pw_properties* Props = pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                           State.Source ? "Source" : "Capture", nullptr);
  if (State.Source) {
    pw_properties_set(Props, PW_KEY_MEDIA_CLASS, "Video/Source");
    pw_properties_set(Props, PW_KEY_NODE_NAME, AArgv[2]);
  } else {
    pw_properties_set(Props, PW_KEY_TARGET_OBJECT, AArgv[2]);
    pw_properties_setf(Props, PW_KEY_NODE_NAME, "%s-capture", AArgv[2]);
  }
  pw_stream_events Events{};
  Events.version = PW_VERSION_STREAM_EVENTS;
  Events.param_changed = ParamChanged;
  Events.process = Process;
  State.Stream = pw_stream_new_simple(Loop, "mv-video-stream", Props, &Events, &State);

  uint8_t Storage[512];
  spa_pod_builder B = SPA_POD_BUILDER_INIT(Storage, sizeof(Storage));
  const spa_pod* Params[1] = {VideoFormat(B, State.Source)};
  const auto Flags = pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS);
  if (pw_stream_connect(State.Stream, State.Source ? PW_DIRECTION_OUTPUT : PW_DIRECTION_INPUT,
                        PW_ID_ANY, Flags, Params, 1) < 0) {
    std::fprintf(stderr, "mv_video_stream: cannot connect to PipeWire\n");
    return 1;
  }
  pw_main_loop_run(State.Loop);
  pw_stream_destroy(State.Stream);
  pw_main_loop_destroy(State.Loop);
  pw_deinit();
  return 0;
}
