// Laying out a paragraph in each script the game ships, and rendering one chat bubble, each
// beside what SDL_ttf alone does with the same text: measuring it on one line, or drawing it
// with its own wrapped renderer (which breaks Thai, CJK and decomposed text wrongly but
// shows the cost of the drawing itself).
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetDirectory.h"
#include "platform/text/FontCache.h"
#include "platform/text/FontChain.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextLayouter.h"
#include "platform/text/TextSystem.h"

namespace {

struct Sample {
    const char* locale;
    const char* font;
    const char* file;  // the chain's font that draws most of the paragraph
    int face;
    const char* text;
};

const Sample Samples[] = {
    {"en", "Fonts/NotoSans-Bold", "NotoSans-Bold.ttf", 0,
     "The lantern flickered as the message arrived, and nobody in the room wanted to be the "
     "first to read it aloud. Outside, the rain kept on, patient as a clock, and the phone "
     "lit up again with a name none of them had expected to see that night."},
    {"ko", "Fonts/NotoSans-Bold", "NotoSansCJK-Bold.ttc", 1,
     "등불이 깜박이는 동안 메시지가 도착했고, 방 안의 누구도 먼저 소리 내어 읽고 싶어 하지 "
     "않았다. 밖에서는 비가 시계처럼 끈기 있게 내렸고, 전화기는 그날 밤 아무도 볼 거라 "
     "생각하지 못한 이름으로 다시 빛났다."},
    {"ja", "Fonts/Boku2-Bold", "NotoSansCJK-Bold.ttc", 0,
     "ランタンが揺れたとき、メッセージが届いた。部屋の誰も、最初に声に出して読みたくはなかった。"
     "外では雨が時計のように辛抱強く降り続き、電話はその夜だれも見るとは思わなかった名前で"
     "もう一度光った。"},
    {"th", "Fonts/NotoSansThai-Bold", "NotoSansThai-Bold.ttf", 0,
     "ตะเกียงกะพริบขณะที่ข้อความมาถึงและไม่มีใครในห้องอยากเป็นคนแรกที่อ่านออกเสียง "
     "ข้างนอกฝนยังตกอย่างอดทนเหมือนนาฬิกาและโทรศัพท์ก็สว่างขึ้นอีกครั้งด้วยชื่อที่ไม่มีใคร"
     "คาดว่าจะได้เห็นในคืนนั้น"},
    {"vi", "Fonts/RobotoCondensed-Regular", "RobotoCondensed-Regular.ttf", 0,
     "Ngọn đèn lồng chập chờn khi tin nhắn đến, và không ai trong phòng muốn là người đầu "
     "tiên đọc to nó. Bên ngoài, mưa vẫn rơi, kiên nhẫn như một chiếc đồng hồ, và điện thoại "
     "lại sáng lên với một cái tên mà không ai ngờ sẽ thấy đêm đó."},
    {"zh-Hant", "Fonts/NotoSans-Bold", "NotoSansCJK-Bold.ttc", 3,
     "訊息傳來時，燈籠閃了一下，房間裡沒有人想第一個把它唸出來。外面的雨依然下著，像時鐘一樣"
     "耐心，電話又一次亮起，顯示著那晚誰也沒想到會看見的名字。"},
    {"ru", "Fonts/NotoSans-Bold", "NotoSans-Bold.ttf", 0,
     "Фонарь мигнул, когда пришло сообщение, и никто в комнате не хотел первым прочитать его "
     "вслух. Снаружи дождь шёл терпеливо, как часы, и телефон снова засветился именем, "
     "которое никто не ожидал увидеть этой ночью."},
};

constexpr int LastSample = static_cast<int>(std::size(Samples)) - 1;
constexpr float ParagraphWidth = 700.0f;
constexpr float FontSize = 40.0f;
const char* BubbleText = "Are you still awake? I found the lantern by the door; it was lit.";

Platform::TextSystem& System() {
    static bool rooted = (Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR), true);
    (void)rooted;
    static Platform::TextSystem system;
    return system;
}

Platform::TextStyle StyleOf(const Sample& sample) {
    Platform::TextStyle style;
    style.font = sample.font;
    style.size = FontSize;
    return style;
}

// The layout a text gets the first time it is shown (the text system keeps it afterwards).
void LayoutParagraph(benchmark::State& state) {
    const Sample& sample = Samples[state.range(0)];
    System();
    Platform::FontCache fonts;
    Platform::LineBreaker breaker;
    breaker.SetLocale(sample.locale);
    Platform::TextLayouter layouter(fonts, breaker);
    auto chain = Platform::FontChain::Load(sample.font);
    if (!chain) {
        state.SkipWithError("font not found");
        return;
    }
    auto style = StyleOf(sample);
    std::size_t lines = 0;
    for (auto _ : state) {
        auto layout = layouter.Layout(sample.text, style, *chain, sample.locale, ParagraphWidth);
        lines = layout.lines.size();
        benchmark::DoNotOptimize(layout);
    }
    state.SetLabel(std::string(sample.locale) + ", " + std::to_string(lines) + " lines");
}

// What a widget pays when it asks again for the size of a text already laid out.
void MeasureParagraphCached(benchmark::State& state) {
    const Sample& sample = Samples[state.range(0)];
    auto& system = System();
    system.SetLocale(sample.locale);
    auto style = StyleOf(sample);
    for (auto _ : state)
        benchmark::DoNotOptimize(system.PreferredHeight(sample.text, style, ParagraphWidth));
    state.SetLabel(sample.locale);
}

// The font file in memory, as the text system holds it, so the reference pays no file reads.
struct MemoryFont {
    std::vector<char> bytes;
    TTF_Font* font = nullptr;

    MemoryFont(const std::string& file, int size, int face) {
        System();
        std::ifstream in(Platform::AssetDirectory::Root() / "Fonts" / file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!bytes.empty())
            font = TTF_OpenFontIndexRW(
                SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size, face);
    }
    ~MemoryFont() {
        if (font) TTF_CloseFont(font);
    }
};

// One TTF_SizeUTF8 of the whole paragraph with its main font: no wrapping, no fallback.
void ReferenceSizeUtf8(benchmark::State& state) {
    const Sample& sample = Samples[state.range(0)];
    MemoryFont reference(sample.file, static_cast<int>(FontSize), sample.face);
    if (!reference.font) {
        state.SkipWithError("font not found");
        return;
    }
    TTF_SetFontScriptName(reference.font, "Zyyy");
    for (auto _ : state) {
        int w = 0, h = 0;
        TTF_SizeUTF8(reference.font, sample.text, &w, &h);
        benchmark::DoNotOptimize(w);
    }
    state.SetLabel(sample.locale);
}

void RenderBubble(benchmark::State& state) {
    auto& system = System();
    system.SetLocale("en");
    system.SetRenderCacheCapacity(0);  // every iteration draws
    Platform::TextStyle style;
    style.size = FontSize;
    for (auto _ : state) benchmark::DoNotOptimize(system.Render(BubbleText, style, 600.0f));
    system.SetRenderCacheCapacity(256);
}

void RenderBubbleCached(benchmark::State& state) {
    auto& system = System();
    system.SetLocale("en");
    Platform::TextStyle style;
    style.size = FontSize;
    for (auto _ : state) benchmark::DoNotOptimize(system.Render(BubbleText, style, 600.0f));
}

// SDL_ttf's own wrapped renderer on the same bubble.
void ReferenceRenderWrapped(benchmark::State& state) {
    MemoryFont reference("NotoSans-Bold.ttf", static_cast<int>(FontSize), 0);
    if (!reference.font) {
        state.SkipWithError("font not found");
        return;
    }
    for (auto _ : state) {
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(reference.font, BubbleText, {255, 255, 255, 255}, 600);
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

BENCHMARK(LayoutParagraph)->DenseRange(0, LastSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReferenceSizeUtf8)->DenseRange(0, LastSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeasureParagraphCached)->DenseRange(0, LastSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderBubble)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderBubbleCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReferenceRenderWrapped)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
