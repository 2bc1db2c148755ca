/*
 * Fills the box labels and pictures once, at start, pairing list entries by index; a later change
 * of language does not relabel them.
 */
#include "rewards/ImageManage.h"

#include "bridge/CurrentLanguage.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"

namespace hc {

std::string ImageManage::Label(const std::string& entry) {
  size_t dash = entry.find('-');
  return dash == std::string::npos ? entry : entry.substr(dash + 1);
}

void ImageManage::Start() {
  // Chinese falls back to dirs when dirsCh is empty, so the boxes still get labels.
  const auto& names = CurrentLanguage() == Language::Chinese && !dirsCh.empty() ? dirsCh : dirs;
  // The shorter list sets the end: with 8 texts and 6 names, the last two texts keep what the
  // scene gave them.
  for (size_t i = 0; i < texts.size() && i < names.size(); ++i)
    if (eng::Text* t = texts[i].get()) t->text = Label(names[i]);
  for (size_t i = 0; i < imageList.size() && i < images.size(); ++i)
    if (eng::SceneObject* o = images[i].get())
      if (auto* image = o->GetComponent<eng::Image>()) image->SetSprite(imageList[i].shared());
}

void ImageManage::Reflect(eng::TypeBuilder<ImageManage>& t) {
  t.Field("imageList", &ImageManage::imageList)
      .Field("images", &ImageManage::images)
      .Field("texts", &ImageManage::texts)
      .Field("dirs", &ImageManage::dirs)
      .Field("dirsCh", &ImageManage::dirsCh);
}

}  // namespace hc
