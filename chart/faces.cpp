// The chart's font faces opened with FreeType from the font files.
#include "chart/faces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <string>

namespace kestrel {

namespace {

// Where systems keep DejaVu Sans: Debian and Ubuntu, Fedora, Arch.
constexpr const char* FontFolders[] = {"/usr/share/fonts/truetype/dejavu/",
                                       "/usr/share/fonts/dejavu-sans-fonts/",
                                       "/usr/share/fonts/TTF/"};

// The FreeType library of one context's faces, given back with the last of
// them: cairo releases a face only after the fonts made from it.
struct FaceLibrary {
  FT_Library Library = nullptr;
  int Faces = 0;
};

struct FontFile {
  FaceLibrary* Owner;
  FT_Face Face;
};

const cairo_user_data_key_t FontFileKey{};
const cairo_user_data_key_t ContextFacesKey{};

void CloseFontFile(void* data) {
  FontFile* file = static_cast<FontFile*>(data);
  FT_Done_Face(file->Face);
  if (--file->Owner->Faces == 0) {
    FT_Done_FreeType(file->Owner->Library);
    delete file->Owner;
  }
  delete file;
}

cairo_font_face_t* OpenFace(FaceLibrary& owner, const char* name) {
  for (const char* folder : FontFolders) {
    const std::string path = std::string(folder) + name;
    if (access(path.c_str(), R_OK) != 0) continue;
    FT_Face face = nullptr;
    if (FT_New_Face(owner.Library, path.c_str(), 0, &face) != 0) continue;
    cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);
    ++owner.Faces;
    if (cairo_font_face_set_user_data(cairo_face, &FontFileKey, new FontFile{&owner, face},
                                      CloseFontFile) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(cairo_face);
      --owner.Faces;
      FT_Done_Face(face);
      return nullptr;
    }
    return cairo_face;
  }
  return nullptr;
}

// Both faces or neither, so that a chart is never written in two fonts.
struct ContextFaces {
  cairo_font_face_t* Regular = nullptr;
  cairo_font_face_t* Bold = nullptr;
};

void ReleaseContextFaces(void* data) {
  ContextFaces* faces = static_cast<ContextFaces*>(data);
  if (faces->Regular) cairo_font_face_destroy(faces->Regular);
  if (faces->Bold) cairo_font_face_destroy(faces->Bold);
  delete faces;
}

ContextFaces* OpenContextFaces() {
  auto* faces = new ContextFaces;
  auto* owner = new FaceLibrary;
  if (FT_Init_FreeType(&owner->Library) != 0) {
    delete owner;
    return faces;
  }
  faces->Regular = OpenFace(*owner, "DejaVuSans.ttf");
  faces->Bold = OpenFace(*owner, "DejaVuSans-Bold.ttf");
  const bool none = owner->Faces == 0;
  if (!faces->Regular || !faces->Bold) {
    ContextFaces* half = faces;
    faces = new ContextFaces;
    ReleaseContextFaces(half);
  }
  if (none) {
    FT_Done_FreeType(owner->Library);
    delete owner;
  }
  return faces;
}

}  // namespace

cairo_font_face_t* ChartFontFace(cairo_t* cr, bool bold) {
  auto* faces = static_cast<ContextFaces*>(cairo_get_user_data(cr, &ContextFacesKey));
  if (faces == nullptr) {
    faces = OpenContextFaces();
    if (cairo_set_user_data(cr, &ContextFacesKey, faces, ReleaseContextFaces) !=
        CAIRO_STATUS_SUCCESS) {
      ReleaseContextFaces(faces);
      return nullptr;
    }
  }
  return bold ? faces->Bold : faces->Regular;
}

}  // namespace kestrel
