// The platform library is made of the stand-ins in the folders beside this file.
