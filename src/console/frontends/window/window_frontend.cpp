// placeholder
namespace trafo {}
